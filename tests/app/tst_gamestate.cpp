/*
 * Tests the shared game-state record. A record created after a release starts from its initial
 * values, its word-ID list is indexed from one and grows as set, and the exit clean-up releases
 * the record once per process. cleanup() releases the record after each test function, so each one
 * starts without one. The tests run with no application object.
 */
#include "app/exitcleanup.h"
#include "app/gamestate.h"

#include <QTest>

class TestGameState : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after every test function, even after a failed one.
    void cleanup() { releaseGameState(); }
    void create_startsEveryFieldAtItsInitialValue();
    void wordids_growsFromIndexOneWithoutAnUpperLimit();
    void wordids_aNewGameOverwritesOnlyItsFirstEntries();
    void exitCleanup_releasesTheStateOnce();
};

void TestGameState::create_startsEveryFieldAtItsInitialValue()
{
    // A record used and released before, so that a new one that kept
    // anything of it shows.
    createGameState();
    GameState &used = gameState();
    used.gameminutes = 7;
    // Setting index 1000 on an empty list, so that a new record holding anything of it would show.
    used.wordids.set(1000, 42);
    used.wordcount = 1000;
    used.answered = 3;
    used.correct = 2;
    used.elapsed = 59;
    used.recordset = 12;
    used.selectedid = QStringLiteral("12");
    releaseGameState();

    createGameState();
    GameState &state = gameState();
    QCOMPARE(state.gameminutes, 0);
    QCOMPARE(state.wordcount, 0);
    QCOMPARE(state.answered, 0);
    QCOMPARE(state.correct, 0);
    QCOMPARE(state.elapsed, 0);
    QCOMPARE(state.recordset, 0);
    QVERIFY(state.selectedid.isEmpty());
    // No ID is stored at all, not merely zeros read outside the list.
    QCOMPARE(state.wordids.size(), 0);
    // Validity is checked here because at() returns 0 outside the list and could not tell the two
    // apart.
    QVERIFY(!state.wordids.isValidIndex(1));
    QVERIFY(!state.wordids.isValidIndex(1000));
}

void TestGameState::wordids_growsFromIndexOneWithoutAnUpperLimit()
{
    createGameState();
    WordIds &ids = gameState().wordids;
    // Indices start at one, so 0 is never valid.
    QVERIFY(!ids.isValidIndex(0));
    // Each value is twice its index, so at(1001) must be 2002.
    for (qint32 i = 1; i <= 150000; ++i)
        ids.set(i, i * 2);
    QCOMPARE(ids.size(), 150000);
    QCOMPARE(ids.at(1), 2);
    QCOMPARE(ids.at(1001), 2002);
    QCOMPARE(ids.at(150000), 300000);
    QVERIFY(!ids.isValidIndex(150001));
    // Reads outside the list, past the end, at zero or below, return 0 rather than failing.
    QCOMPARE(ids.at(150001), 0);
    QCOMPARE(ids.at(0), 0);
    QCOMPARE(ids.at(-3), 0);
}

void TestGameState::wordids_aNewGameOverwritesOnlyItsFirstEntries()
{
    createGameState();
    WordIds &ids = gameState().wordids;
    for (qint32 i = 1; i <= 5; ++i)
        ids.set(i, 100 + i);
    // Only the first two entries are overwritten; entries 3 to 5 keep the earlier game's values.
    ids.set(1, 7);
    ids.set(2, 8);
    QCOMPARE(ids.at(1), 7);
    QCOMPARE(ids.at(2), 8);
    QCOMPARE(ids.at(3), 103); // left from the earlier game
}

void TestGameState::exitCleanup_releasesTheStateOnce()
{
    createGameState();
    gameState().selectedid = QStringLiteral("12");
    // The run counter is per process and starts at 0, so no earlier test here may run the
    // clean-up.
    QCOMPARE(exitCleanupRuns(), 0);
    runExitCleanup();
    QVERIFY(!gameStateExists());
    QCOMPARE(exitCleanupRuns(), 1);
    createGameState();
    // The second run neither counts nor releases the record created after the first.
    runExitCleanup(); // a second request does nothing more
    QCOMPARE(exitCleanupRuns(), 1);
    QVERIFY(gameStateExists());
}

QTEST_APPLESS_MAIN(TestGameState)
#include "tst_gamestate.moc"
