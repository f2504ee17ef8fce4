#include "match/matchwords.h"

#include "platform/clock.h"
#include "platform/randomgenerator.h"

void MatchWords::setCandidates(const QList<qint32> &ids)
{
    m_candidates = ids;
    m_candidateCount = ids.size();
    rebuildRemaining();
}

void MatchWords::setUsed(const QList<qint32> &ids)
{
    m_used = ids;
    m_usedSet = QSet<qint32>(ids.cbegin(), ids.cend());
    rebuildRemaining();
}

void MatchWords::rebuildRemaining()
{
    m_remaining.clear();
    m_remaining.reserve(m_candidates.size());
    for (qint32 id : std::as_const(m_candidates)) {
        if (!m_usedSet.contains(id))
            m_remaining.append(id);
    }
}

qint32 MatchWords::draw(RandomGenerator &generator, const Clock &clock)
{
    if (m_candidates.isEmpty())
        return 0;
    if (m_remaining.isEmpty()) {
        // Every word has been drawn: start over with all of them.
        m_used.clear();
        m_usedSet.clear();
        m_remaining = m_candidates;
        m_startedOver = true;
    }
    generator.reseed(clock);
    const qsizetype index = generator.between(0, qint32(m_remaining.size() - 1));
    const qint32 id = m_remaining.at(index);
    m_remaining[index] = m_remaining.last();
    m_remaining.removeLast();
    m_used.append(id);
    m_usedSet.insert(id);
    return id;
}

bool MatchWords::takeStartedOver()
{
    return std::exchange(m_startedOver, false);
}
