/*
 * The candidates are held as a set, and the shown IDs as both an ordered list for used() and a set
 * for quick lookups.
 */
#include "match/matchwords.h"

void MatchWords::setCandidates(const QList<qint32> &ids, bool wholeBank)
{
    m_candidates = QSet<qint32>(ids.cbegin(), ids.cend());
    m_wholeBank = wholeBank;
}

qsizetype MatchWords::remainingCount() const
{
    // Only shown IDs still among the candidates are subtracted, so the count never drops below
    // zero.
    qsizetype shown = 0;
    for (qint32 id : m_usedSet)
        shown += m_candidates.contains(id) ? 1 : 0;
    return m_candidates.size() - shown;
}

DrawPool MatchWords::pool() const
{
    if (m_wholeBank)
        return {std::nullopt, m_usedSet};
    return {m_candidates, m_usedSet};
}

bool MatchWords::markShown(qint32 id)
{
    // On a repeat, the list is cleared before the ID is added, so the new cycle starts with this
    // word.
    const bool startsOver = m_usedSet.contains(id);
    if (startsOver) {
        m_used.clear();
        m_usedSet.clear();
    }
    m_used.append(id);
    m_usedSet.insert(id);
    return startsOver;
}

void MatchWords::setUsed(const QList<qint32> &ids)
{
    m_used = ids;
    m_usedSet = QSet<qint32>(ids.cbegin(), ids.cend());
}
