#pragma once

#include <QList>
#include <QSet>
#include <QtGlobal>

#include <optional>

class Clock;
class RandomGenerator;
class WordIds;

// Where the words of a round come from: the IDs it may draw and the IDs that
// count as shown already. By default every word of the bank, none shown.
struct DrawPool
{
    // Only these IDs are drawn, those of them the bank still holds; nothing:
    // every word of the bank.
    std::optional<QSet<qint32>> candidates;
    // Shown before this round (earlier in a match, say): drawn only once every
    // other candidate has been shown.
    QSet<qint32> used;
};

// The words of one round that have not been shown yet. A round never shows a
// word twice until every word it may draw has been shown; then the draws
// start over with all of them. Each draw is a uniform pick among the words
// not shown yet, from the bank's IDs as they were last loaded.
//
// The IDs not shown yet stay in the bank's order, and a draw takes the r-th of
// them, r a random integer between 1 and their number from a generator
// reseeded just before, as every draw of the game is.
class UnseenWords
{
public:
    explicit UnseenWords(DrawPool pool = {});

    // A new round: nothing of it shown yet; the pool's used IDs still count
    // as shown. The bank's IDs must be loaded again with setBankIds().
    void startRound();

    // The bank's IDs as they are now, in the bank's order (`count` of them,
    // from index 1). What this round has shown stays shown; IDs the bank no
    // longer holds are dropped, new ones join the words not shown yet.
    void setBankIds(const WordIds &ids, qint32 count);
    void setBankIds(const QList<qint32> &ids);

    // True when the bank holds no ID the round may draw.
    bool isEmpty() const { return m_drawable.isEmpty(); }
    // How many IDs the next draw picks from.
    qint32 unseenCount() const;

    // Reseeds `generator` from `clock` and picks one of the IDs not shown yet;
    // when all have been shown, the draws start over first. 0 when the round
    // may draw nothing. The pick counts as shown only once markShown() says so.
    qint32 pick(RandomGenerator &generator, const Clock &clock);
    // `id` is on screen: it is no longer among the words not shown.
    void markShown(qint32 id);

    // Every ID shown in this round, in order; an ID shown again after the
    // draws started over is listed again.
    const QList<qint32> &shownIds() const { return m_shownInOrder; }

private:
    void startOver();
    void rebuildUnseen();

    DrawPool m_pool;
    QList<qint32> m_drawable;  // the bank's IDs the round may draw, in bank order
    QList<qint32> m_unseen;    // those of them not shown in this cycle, in bank order
    QSet<qint32> m_shownInCycle; // shown since the draws last started over, the pool's used IDs included
    QList<qint32> m_shownInOrder;
    qsizetype m_lastPick = -1; // index into m_unseen of the last pick
};
