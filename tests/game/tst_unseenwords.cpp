/*
 * Tests UnseenWords, which draws word ids from a bank so that no id comes back until every
 * eligible one has been shown, and then starts over. Each pick takes a RandomGenerator and a
 * StandInClock whose tick the tests set by hand. One test predicts each pick exactly with a second
 * generator reseeded from an equal clock. setBankIds takes the bank either as a plain list or as a
 * WordIds table read from index 1. An optional DrawPool narrows the bank to candidates and marks
 * some of them as used. markShown records each pick, and shownIds keeps that record in draw order
 * across start-overs until startRound clears it.
 */
#include "app/wordids.h"
#include "game/unseenwords.h"
#include "platform/randomgenerator.h"
#include "tests/support/standinclock.h"

#include <QSet>
#include <QTest>

namespace {

// Builds the inclusive run first..last, so 1..5 gives {1, 2, 3, 4, 5}; when last < first the list
// is empty.
QList<qint32> idsFrom(qint32 first, qint32 last)
{
    QList<qint32> ids;
    for (qint32 id = first; id <= last; ++id)
        ids.append(id);
    return ids;
}

// Picks and shows `count` words, the clock moving on by `step` before each.
QList<qint32> showWords(UnseenWords &words, RandomGenerator &generator, StandInClock &clock, int count,
                        quint32 step = 173)
{
    QList<qint32> shown;
    for (int i = 0; i < count; ++i) {
        // The tick moves before the pick, so the first draw already sees start + step; a step of 0
        // keeps every draw on the same tick.
        clock.tick += step;
        const qint32 id = words.pick(generator, clock);
        // Each pick is marked at once, before the next pick, so the next draw already leaves it
        // out.
        words.markShown(id);
        shown.append(id);
    }
    return shown;
}

} // namespace

class TestUnseenWords : public QObject
{
    Q_OBJECT
private slots:
    void fiveWords_allShowBeforeAnyRepeats();
    void seeds_neverRepeatEarly_data();
    void seeds_neverRepeatEarly();
    void pick_isTheRthWordNotShownAfterAReseed();
    void pick_isUniformAmongTheWordsNotShown();
    void oneWord_isShownEveryTime();
    void bankChanges_keepWhatWasShown();
    void pool_drawsOnlyItsCandidatesAndLeavesTheUsedForLast();
    void pool_withNoCandidateInTheBankIsEmpty();
    void emptyBank_picksNothing();
    void newRound_forgetsWhatTheLastOneShowed();
    void wordIds_areTakenFromIndexOne();
};

void TestUnseenWords::fiveWords_allShowBeforeAnyRepeats()
{
    UnseenWords words;
    words.setBankIds({3, 8, 9, 12, 40});
    RandomGenerator generator;
    StandInClock clock;
    // 15 draws over five words make three full cycles, and each slice of five must be the whole
    // bank in some order.
    const QList<qint32> shown = showWords(words, generator, clock, 15);
    for (int cycle = 0; cycle < 3; ++cycle) {
        const QList<qint32> five = shown.mid(cycle * 5, 5);
        QCOMPARE(QSet<qint32>(five.begin(), five.end()), QSet<qint32>({3, 8, 9, 12, 40}));
    }
    // shownIds holds all 15 ids in draw order, so starting over does not clear the record.
    QCOMPARE(words.shownIds(), shown);
}

void TestUnseenWords::seeds_neverRepeatEarly_data()
{
    QTest::addColumn<quint32>("tick");
    QTest::addColumn<quint32>("step");
    QTest::addColumn<int>("bankSize");
    // Step 0 reseeds every draw from the same tick, so the draws can only avoid repeats by leaving
    // shown words out.
    QTest::newRow("tick 0, same millisecond, 5 words") << 0u << 0u << 5;
    QTest::newRow("tick 1, step 1, 7 words") << 1u << 1u << 7;
    QTest::newRow("tick 7000, step 250, 12 words") << 7000u << 250u << 12;
    QTest::newRow("tick 65535, step 1000, 30 words") << 65535u << 1000u << 30;
    // The start is 295 below the top of quint32, so the fourth step of 97 takes the tick to
    // 4294967388, which wraps to 92.
    QTest::newRow("tick 4294967000, wraps, 55 words") << 4294967000u << 97u << 55;
    QTest::newRow("tick 123456789, step 3, 200 words") << 123456789u << 3u << 200;
    // Only the first 300 draws of the 40000 words are checked, because of the qMin cap in
    // seeds_neverRepeatEarly.
    QTest::newRow("tick 99, step 32768, 40000 words past one output") << 99u << 32768u << 40000;
}

void TestUnseenWords::seeds_neverRepeatEarly()
{
    QFETCH(quint32, tick);
    QFETCH(quint32, step);
    QFETCH(int, bankSize);
    UnseenWords words;
    words.setBankIds(idsFrom(1, bankSize));
    RandomGenerator generator;
    StandInClock clock;
    clock.tick = tick;
    const int draws = qMin(bankSize, 300);
    const QList<qint32> shown = showWords(words, generator, clock, draws, step);
    // A distinct count equal to draws means no id came twice within one cycle, and the range check
    // shows that each id came from the bank 1..bankSize.
    QCOMPARE(QSet<qint32>(shown.begin(), shown.end()).size(), draws);
    for (qint32 id : shown)
        QVERIFY(id >= 1 && id <= bankSize);
}

// The r-th of the words not shown yet, in the bank's order, r a random
// integer between 1 and their number from the generator reseeded from the
// clock: the draw of the game, now without the words already shown.
void TestUnseenWords::pick_isTheRthWordNotShownAfterAReseed()
{
    const QList<qint32> bank = {2, 5, 6, 11, 17, 23, 24, 30, 31};
    UnseenWords words;
    words.setBankIds(bank);
    RandomGenerator generator;
    StandInClock clock;
    RandomGenerator mirror;
    StandInClock mirrorClock;
    // unseen mirrors the words the game still holds. It is refilled with the whole bank once
    // empty, to match the start-over after all nine are shown, so 27 draws span three cycles.
    QList<qint32> unseen = bank;
    for (int i = 0; i < 27; ++i) {
        clock.tick = 100 + quint32(i) * 37;
        mirrorClock.tick = clock.tick;
        if (unseen.isEmpty())
            unseen = bank;
        // The mirror reseeds from the same tick that the real pick sees, so its between(1, n) is
        // the r the pick should use; takeAt(r - 1) turns the 1-based r into an index.
        mirror.reseed(mirrorClock);
        const qint32 expected = unseen.takeAt(mirror.between(1, qint32(unseen.size())) - 1);
        // unseen has already lost the expected word at this point while the real pool has not:
        // with nine unseen before takeAt, unseen holds eight and unseenCount is 9.
        QCOMPARE(words.unseenCount(), qint32(unseen.size() + 1));
        const qint32 id = words.pick(generator, clock);
        QCOMPARE(id, expected);
        words.markShown(id);
    }
}

void TestUnseenWords::pick_isUniformAmongTheWordsNotShown()
{
    // With one word of four shown, each of the other three comes first about
    // as often, and the shown one never.
    RandomGenerator generator;
    StandInClock clock;
    QMap<qint32, int> counts;
    for (int round = 0; round < 3000; ++round) {
        UnseenWords words;
        words.setBankIds({1, 2, 3, 4});
        // Word 3 is marked shown in a fresh UnseenWords before any pick, so only 1, 2 and 4 are
        // eligible.
        words.markShown(3);
        // The tick moves by 7 each round, so each pick gets a different seed.
        clock.tick += 7;
        counts[words.pick(generator, clock)] += 1;
    }
    QCOMPARE(counts.value(3), 0);
    // 3000 rounds over three eligible words expect about 1000 each; the range 900 to 1100 leaves
    // room for chance.
    for (qint32 id : {1, 2, 4})
        QVERIFY2(counts.value(id) > 900 && counts.value(id) < 1100, qPrintable(QString::number(counts.value(id))));
}

void TestUnseenWords::oneWord_isShownEveryTime()
{
    UnseenWords words;
    words.setBankIds({42});
    RandomGenerator generator;
    StandInClock clock;
    // A one-word bank starts over after every draw, so the same id comes back each time.
    QCOMPARE(showWords(words, generator, clock, 4), QList<qint32>({42, 42, 42, 42}));
}

// Another copy of the program changes the bank during the round: the words
// loaded again keep what this round showed, a deleted word is never drawn
// and a new one joins those not shown.
void TestUnseenWords::bankChanges_keepWhatWasShown()
{
    UnseenWords words;
    words.setBankIds({1, 2, 3, 4});
    RandomGenerator generator;
    StandInClock clock;
    // Two of the four are shown. For example, shown {2, 4} leaves remaining {1, 3, 9}, where 9 is
    // the word added below.
    const QList<qint32> first = showWords(words, generator, clock, 2);
    QList<qint32> remaining = {1, 2, 3, 4, 9};
    for (qint32 id : first)
        remaining.removeOne(id);
    // The first remaining id is an unshown word of the old bank, so deleting it tests that a
    // deleted word is never drawn. In the example, 1 goes and the bank becomes {2, 3, 4, 9}.
    const qint32 deleted = remaining.takeFirst();
    QList<qint32> bank = {1, 2, 3, 4, 9};
    bank.removeOne(deleted);
    words.setBankIds(bank);
    // Two ids are unseen: the old word not yet shown plus the new 9. The two shown before the
    // reload stay counted as shown.
    QCOMPARE(words.unseenCount(), 2);
    const QList<qint32> next = showWords(words, generator, clock, 2);
    QCOMPARE(QSet<qint32>(next.begin(), next.end()), QSet<qint32>(remaining.begin(), remaining.end()));
    // All four shown: the draws start over with the bank as it is now.
    const QList<qint32> again = showWords(words, generator, clock, 4);
    QCOMPARE(QSet<qint32>(again.begin(), again.end()), QSet<qint32>(bank.begin(), bank.end()));
    // The record runs through both start-overs: 2 + 2 + 4 ids in draw order.
    QCOMPARE(words.shownIds(), first + next + again);
}

void TestUnseenWords::pool_drawsOnlyItsCandidatesAndLeavesTheUsedForLast()
{
    DrawPool pool;
    pool.candidates = QSet<qint32>({2, 4, 6, 8, 10, 99}); // 99: not in the bank
    pool.used = {4, 10};
    UnseenWords words(pool);
    words.setBankIds(idsFrom(1, 12));
    // The candidates found in the bank are {2, 4, 6, 8, 10}, since 99 drops out; removing used {4,
    // 10} leaves {2, 6, 8}, hence 3.
    QCOMPARE(words.unseenCount(), 3);
    RandomGenerator generator;
    StandInClock clock;
    // 8 draws: the three unused candidates first, then a full cycle of five.
    const QList<qint32> shown = showWords(words, generator, clock, 8);
    QCOMPARE(QSet<qint32>(shown.begin(), shown.begin() + 3), QSet<qint32>({2, 6, 8}));
    // Then the draws start over with every candidate, the used ones too.
    QCOMPARE(QSet<qint32>(shown.begin() + 3, shown.end()), QSet<qint32>({2, 4, 6, 8, 10}));
    QCOMPARE(words.shownIds(), shown);
}

void TestUnseenWords::pool_withNoCandidateInTheBankIsEmpty()
{
    DrawPool pool;
    pool.candidates = QSet<qint32>({50, 51});
    UnseenWords words(pool);
    words.setBankIds(idsFrom(1, 5));
    // Candidates 50 and 51 lie outside the bank 1..5, so the pooled words are empty; the same bank
    // without a pool is not.
    QVERIFY(words.isEmpty());
    UnseenWords everything;
    everything.setBankIds(idsFrom(1, 5));
    QVERIFY(!everything.isEmpty());
}

void TestUnseenWords::emptyBank_picksNothing()
{
    UnseenWords words;
    words.setBankIds(QList<qint32>());
    QVERIFY(words.isEmpty());
    RandomGenerator generator;
    StandInClock clock;
    // With nothing to draw, pick returns 0.
    QCOMPARE(words.pick(generator, clock), 0);
}

void TestUnseenWords::newRound_forgetsWhatTheLastOneShowed()
{
    UnseenWords words;
    words.setBankIds({1, 2, 3});
    RandomGenerator generator;
    StandInClock clock;
    showWords(words, generator, clock, 2);
    // startRound clears shownIds. The bank is set again afterwards, and all three ids count as
    // unseen once more.
    words.startRound();
    QVERIFY(words.shownIds().isEmpty());
    words.setBankIds({1, 2, 3});
    QCOMPARE(words.unseenCount(), 3);
}

void TestUnseenWords::wordIds_areTakenFromIndexOne()
{
    WordIds ids;
    ids.set(1, 7);
    ids.set(2, 9);
    ids.set(3, 11); // left from a larger bank: beyond the count
    UnseenWords words;
    // A count of 2 takes indices 1 and 2, that is ids 7 and 9; id 11 at index 3 is left out.
    words.setBankIds(ids, 2);
    QCOMPARE(words.unseenCount(), 2);
    RandomGenerator generator;
    StandInClock clock;
    const QList<qint32> shown = showWords(words, generator, clock, 2);
    QCOMPARE(QSet<qint32>(shown.begin(), shown.end()), QSet<qint32>({7, 9}));
}

QTEST_GUILESS_MAIN(TestUnseenWords)
#include "tst_unseenwords.moc"
