/*
 * Keeps the round's drawable IDs in bank order and those not yet shown this cycle, which pick()
 * draws from. setBankIds() filters by the pool's candidates and rebuilds the unseen list;
 * markShown() removes a pick; an empty unseen list restarts the cycle on the next pick.
 */
#include "game/unseenwords.h"

#include "app/wordids.h"
#include "game/draw.h"

#include <algorithm>
#include <utility>

UnseenWords::UnseenWords(DrawPool pool)
    : m_pool(std::move(pool))
{
    startRound();
}

void UnseenWords::startRound()
{
    // The pool's used IDs start each round as shown, so they are drawn only after a start over.
    m_shownInCycle = m_pool.used;
    m_shownInOrder.clear();
    m_drawable.clear();
    m_unseen.clear();
    m_lastPick = -1;
}

void UnseenWords::setBankIds(const WordIds &ids, qint32 count)
{
    QList<qint32> list;
    list.reserve(qMax(count, 0));
    for (qint32 index = 1; index <= count; ++index)
        list.append(ids.at(index));
    setBankIds(list);
}

void UnseenWords::setBankIds(const QList<qint32> &ids)
{
    m_drawable.clear();
    m_drawable.reserve(ids.size());
    QSet<qint32> seen;
    seen.reserve(ids.size());
    for (qint32 id : ids) {
        // An ID the bank holds twice is one word to draw, not two chances.
        if (m_pool.candidates && !m_pool.candidates->contains(id))
            continue;
        if (!seen.contains(id)) {
            seen.insert(id);
            m_drawable.append(id);
        }
    }
    rebuildUnseen();
}

qint32 UnseenWords::unseenCount() const
{
    // An empty unseen list means the next pick starts over, so it draws from every drawable ID.
    return qint32(m_unseen.isEmpty() ? m_drawable.size() : m_unseen.size());
}

qint32 UnseenWords::pick(RandomGenerator &generator, const Clock &clock)
{
    if (m_unseen.isEmpty())
        startOver();
    // Reseeded before every draw, also one that has nothing to pick from.
    const qint32 index = drawIndex(generator, clock, qint32(m_unseen.size()));
    // A result outside 1..size, as when nothing can be drawn, clears the pick and yields 0.
    if (index < 1 || index > m_unseen.size()) {
        m_lastPick = -1;
        return 0;
    }
    // Index 2 of 3 unseen IDs is m_unseen[1], remembered for markShown().
    m_lastPick = index - 1;
    return m_unseen.at(m_lastPick);
}

void UnseenWords::markShown(qint32 id)
{
    m_shownInOrder.append(id);
    m_shownInCycle.insert(id);
    qsizetype at = m_lastPick;
    // The remembered index spares a search when the shown ID is the last pick; otherwise it is
    // looked up, and an ID not unseen is only recorded.
    if (at < 0 || at >= m_unseen.size() || m_unseen.at(at) != id)
        at = m_unseen.indexOf(id);
    if (at >= 0)
        m_unseen.remove(at);
    m_lastPick = -1;
}

void UnseenWords::startOver()
{
    // This also forgets the pool's used IDs, so the new cycle draws from all of them.
    m_shownInCycle.clear();
    m_unseen = m_drawable;
}

void UnseenWords::rebuildUnseen()
{
    m_unseen.clear();
    m_unseen.reserve(m_drawable.size());
    for (qint32 id : std::as_const(m_drawable)) {
        if (!m_shownInCycle.contains(id))
            m_unseen.append(id);
    }
    m_lastPick = -1;
}
