/*
 * Drives GameSession through whole rounds against temporary word banks and a hand-set clock. It
 * checks the shared game-state counters, the texts the session shows, the signals it sends and the
 * order in which they come. Each test builds a Game, which owns a connection and a session and
 * records every signal as a line of text. takeSaid hands back and clears that record, so each
 * comparison covers only what happened since the one before. The game state is created once for
 * the whole run: init resets the minutes, the generator and the clock, and the tests show start
 * resetting the counters. The failure tests spoil the bank file between steps and check that the
 * countdown stops before the recording shell has any message.
 */
#include "app/gamestate.h"
#include "game/gamesession.h"
#include "platform/clock.h"
#include "platform/randomgenerator.h"
#include "tests/support/banklock.h"
#include "tests/support/recordingshell.h"
#include "tests/support/standinclock.h"
#include "tests/support/tempwordbank.h"
#include "wordbank/statements.h"
#include "wordbank/wordbankconnection.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

namespace {

// One game on its own connection, with a note of everything it said.
struct Game
{
    // The connection is declared before the session, so C++ builds it first and the session is
    // handed an already-built connection. Swapping the two fields would hand over one not yet
    // constructed.
    Game(const Clock &clock, RandomGenerator &generator)
        : session(connection, gameState(), clock, generator)
    {
        // Each signal becomes one short line, so a whole sequence can be compared as a single
        // QStringList.
        QObject::connect(&session, &GameSession::wordShown, [this](const QString &word) {
            said.append(QStringLiteral("word ") + word);
        });
        // A visible countdown adds " shown", so the text alone records whether the countdown was
        // on screen.
        QObject::connect(&session, &GameSession::countdownChanged, [this](const QString &text, bool visible) {
            said.append(QStringLiteral("countdown %1%2").arg(text, visible ? QStringLiteral(" shown") : QString()));
        });
        QObject::connect(&session, &GameSession::answerGiven, [this](WordOutcome outcome) {
            said.append(outcome == WordOutcome::Guessed ? QStringLiteral("guessed") : QStringLiteral("passed"));
        });
        QObject::connect(&session, &GameSession::pausedChanged, [this](bool paused) {
            said.append(paused ? QStringLiteral("paused") : QStringLiteral("resumed"));
        });
        QObject::connect(&session, &GameSession::countdownStopped, [this] { said.append(QStringLiteral("stopped")); });
        // The ending is recorded by its integer value. endedWith builds the same text for the
        // expected lists.
        QObject::connect(&session, &GameSession::ended, [this](GameSession::Ending ending) {
            said.append(QStringLiteral("ended %1").arg(int(ending)));
        });
    }

    // What was said since the last look.
    QStringList takeSaid() { return std::exchange(said, {}); }

    WordBankConnection connection{nullptr};
    GameSession session;
    QStringList said;
};

QString endedWith(GameSession::Ending ending)
{
    return QStringLiteral("ended %1").arg(int(ending));
}

} // namespace

class TestGameSession : public QObject
{
    Q_OBJECT
private slots:
    // The game state lives for the whole run and is shared by every test.
    void initTestCase() { createGameState(); }
    void cleanupTestCase() { releaseGameState(); }
    void init();

    void start_setsTheCountdownCountersAndFirstWord();
    void timeline_ofAGame_data();
    void timeline_ofAGame();
    void answers_countDrawAndMakeTheHistory();
    void drawPool_limitsTheWordsAndTellsWhichWereShown();
    void drawPool_withNoWordInTheBankEndsAsAnEmptyBank();
    void pause_holdsTheCountdownAndTheWord();
    void nothing_movesOnceTheGameIsOver();
    void abandon_keepsTheCountersAndEndsQuietly();
    void failures_stopTheCountdownBeforeTheyAreTold_data();
    void failures_stopTheCountdownBeforeTheyAreTold();
    void lockedBank_isWaitedForOnce_data();
    void lockedBank_isWaitedForOnce();

private:
    StandInClock clock;
    RandomGenerator generator;
};

void TestGameSession::init()
{
    // Every test starts from 1 minute, a new generator, and tick 7000, so the draws repeat from
    // run to run.
    gameState().gameminutes = 1;
    generator = RandomGenerator();
    clock.tick = 7000;
}

void TestGameSession::start_setsTheCountdownCountersAndFirstWord()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    gameState().gameminutes = 2;
    // These values are left over from an earlier round, and start must replace them.
    gameState().elapsed = 99;
    gameState().answered = 9;
    gameState().correct = 4;
    Game game(clock, generator);
    QCOMPARE(game.session.phase(), GameSession::Phase::NotStarted);
    QVERIFY(game.session.start());
    QCOMPARE(game.session.phase(), GameSession::Phase::Running);
    QCOMPARE(game.session.secondsLeft(), 120);
    QCOMPARE(game.session.countdownText(), QStringLiteral("120"));
    // The countdown stays hidden at the start and only shows near the end.
    QVERIFY(!game.session.countdownVisible());
    // elapsed runs one ahead of the ticks taken. After start it is 1 while all 120 seconds are
    // still shown, and after n ticks it is n + 1 with minutes * 60 - n left.
    QCOMPARE(gameState().elapsed, 1);
    QCOMPARE(gameState().answered, 0);
    QCOMPARE(gameState().correct, 0);
    QCOMPARE(gameState().wordcount, 2);
    QVERIFY(bank.words().contains(game.session.word()));
    // Start says the countdown first and then the word. The countdown line has no " shown".
    QCOMPARE(game.takeSaid(), QStringList({QStringLiteral("countdown 120"), "word " + game.session.word()}));
    // The first word enters the history as Unanswered at once.
    QCOMPARE(game.session.history(), RoundHistory({{game.session.word(), WordOutcome::Unanswered}}));
}

void TestGameSession::timeline_ofAGame_data()
{
    QTest::addColumn<qint32>("minutes");
    QTest::addColumn<int>("shownAtTick"); // 0: never shown
    QTest::addColumn<int>("endsAtTick");
    // With 1 minute the countdown shows from tick 51, at 9 seconds left, and the game ends at tick
    // 61. With 3 minutes it shows from tick 171, again at 9 left. With 0 minutes the first tick
    // ends the game and the countdown is never shown.
    QTest::newRow("1 minute") << 1 << 51 << 61;
    QTest::newRow("3 minutes") << 3 << 171 << 181;
    QTest::newRow("0 minutes") << 0 << 0 << 1;
}

void TestGameSession::timeline_ofAGame()
{
    QFETCH(qint32, minutes);
    QFETCH(int, shownAtTick);
    QFETCH(int, endsAtTick);
    TempWordBank bank({QStringLiteral("大象")});
    gameState().gameminutes = minutes;
    Game game(clock, generator);
    QVERIFY(game.session.start());
    game.takeSaid();
    // Each tick before the last says only the countdown, with " shown" once it is visible, down to
    // "0" on the tick at minutes * 60.
    for (int tick = 1; tick < endsAtTick; ++tick) {
        game.session.tick();
        const bool shown = shownAtTick > 0 && tick >= shownAtTick;
        QCOMPARE(game.session.secondsLeft(), minutes * 60 - tick);
        QCOMPARE(game.session.countdownVisible(), shown);
        QCOMPARE(gameState().elapsed, tick + 1);
        QCOMPARE(game.takeSaid(), QStringList(QStringLiteral("countdown %1%2")
                                                  .arg(minutes * 60 - tick)
                                                  .arg(shown ? QStringLiteral(" shown") : QString())));
    }
    QVERIFY(game.session.isRunning());
    // The tick after zero seconds ends the round. It gives no further countdown text, only
    // "stopped" and then the ending.
    game.session.tick();
    QVERIFY(game.session.isOver());
    QCOMPARE(game.session.ending(), GameSession::Ending::TimeUp);
    QCOMPARE(game.session.secondsLeft(), 0);
    QCOMPARE(game.session.countdownVisible(), shownAtTick > 0);
    // The ending tick does not move elapsed on; it keeps the value left by the last counted tick.
    QCOMPARE(gameState().elapsed, endsAtTick);
    QCOMPARE(game.takeSaid(), QStringList({QStringLiteral("stopped"), endedWith(GameSession::Ending::TimeUp)}));
}

void TestGameSession::answers_countDrawAndMakeTheHistory()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫"), QStringLiteral("长颈鹿"), QStringLiteral("熊猫")});
    Game game(clock, generator);
    QVERIFY(game.session.start());
    QStringList shown{game.session.word()};
    game.takeSaid();
    const QList<bool> answers{true, false, true, true, false};
    RoundHistory expected;
    for (bool guessed : answers) {
        const WordOutcome outcome = guessed ? WordOutcome::Guessed : WordOutcome::Passed;
        expected.append({game.session.word(), outcome});
        // Moving the clock between answers gives each draw a different seed.
        clock.tick += 411;
        // answer counts the word, says the outcome, and then draws and says the next word, in that
        // order.
        QVERIFY(game.session.answer(guessed));
        shown.append(game.session.word());
        QCOMPARE(game.takeSaid(), QStringList({guessed ? QStringLiteral("guessed") : QStringLiteral("passed"),
                                               "word " + game.session.word()}));
    }
    // The word on screen after the last answer ends the list as Unanswered.
    expected.append({game.session.word(), WordOutcome::Unanswered});
    QCOMPARE(gameState().answered, 5);
    QCOMPARE(gameState().correct, 3);
    QCOMPARE(game.session.history(), expected);
    // Six words are shown in all, and they must not all be the same one.
    QVERIFY2(QSet<QString>(shown.begin(), shown.end()).size() > 1, "the draws never vary");

    // The word on screen when the time runs out stays unanswered.
    for (int tick = 0; tick < 61; ++tick)
        game.session.tick();
    // 61 ticks outlast the 60 seconds. Time running out adds no outcome, so the history is
    // unchanged.
    QVERIFY(game.session.isOver());
    QCOMPARE(game.session.history(), expected);
}

// A match hands the round its words: only those are drawn, the ones used
// earlier come last, and the session says which IDs it showed.
void TestGameSession::drawPool_limitsTheWordsAndTellsWhichWereShown()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫"), QStringLiteral("长颈鹿"), QStringLiteral("熊猫"),
                       QStringLiteral("老虎"), QStringLiteral("狮子")});
    QHash<qint32, QString> wordOf;
    QList<qint32> ids;
    // Each word's ID is read back from the bank, so the test assumes no particular ID values.
    for (const TempWordBank::Row &row : bank.rows()) {
        wordOf.insert(qint32(row.id), row.word);
        ids.append(qint32(row.id));
    }
    DrawPool pool;
    // Four candidates are given. ids[3] counts as used earlier, so the three fresh candidates must
    // come before it.
    pool.candidates = QSet<qint32>({ids[0], ids[2], ids[3], ids[5]});
    pool.used = {ids[3]};
    Game game(clock, generator);
    game.session.setDrawPool(pool);
    QVERIFY(game.session.start());
    // Seven answers plus the first word make eight words shown.
    for (int i = 0; i < 7; ++i) {
        clock.tick += 53;
        QVERIFY(game.session.answer(i % 2 == 0));
    }
    const QList<qint32> shown = game.session.shownIds();
    QCOMPARE(shown.size(), 8);
    QCOMPARE(game.session.history().size(), 8);
    // shownIds and the history line up entry by entry.
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(game.session.history()[i].word, wordOf.value(shown[i]));
    // The first three shown are the three unused candidates, in any order. The next four cover all
    // four candidates once each, so no candidate repeats before every one has been shown.
    QCOMPARE(QSet<qint32>(shown.begin(), shown.begin() + 3), QSet<qint32>({ids[0], ids[2], ids[5]}));
    QCOMPARE(QSet<qint32>(shown.begin() + 3, shown.begin() + 7), *pool.candidates);
}

void TestGameSession::drawPool_withNoWordInTheBankEndsAsAnEmptyBank()
{
    TempWordBank bank({QStringLiteral("大象")});
    DrawPool pool;
    // 9999 names no row in the one-word bank, so nothing can be drawn. Start fails with BankEmpty,
    // as it would for an empty bank, and no word is set.
    pool.candidates = QSet<qint32>({9999});
    Game game(clock, generator);
    game.session.setDrawPool(pool);
    QVERIFY(!game.session.start());
    QCOMPARE(game.session.ending(), GameSession::Ending::BankEmpty);
    QVERIFY(game.session.word().isEmpty());
}

void TestGameSession::pause_holdsTheCountdownAndTheWord()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫"), QStringLiteral("长颈鹿")});
    Game game(clock, generator);
    QVERIFY(game.session.start());
    // 52 ticks leave 8 seconds, past tick 51 at which the countdown shows.
    for (int tick = 0; tick < 52; ++tick)
        game.session.tick();
    QVERIFY(game.session.countdownVisible());
    const QString word = game.session.word();
    const RoundHistory history = game.session.history();
    game.takeSaid();

    game.session.pause();
    QVERIFY(game.session.isPaused());
    // Thirty ticks while paused move neither the seconds nor elapsed, and they send no countdown
    // text.
    for (int tick = 0; tick < 30; ++tick)
        game.session.tick();
    // Answers are refused while paused and leave no signal and no count.
    QVERIFY(!game.session.answer(true));
    QVERIFY(!game.session.answer(false));
    QCOMPARE(game.takeSaid(), QStringList(QStringLiteral("paused")));
    QCOMPARE(game.session.secondsLeft(), 8);
    QCOMPARE(gameState().elapsed, 53);
    QCOMPARE(gameState().answered, 0);
    QCOMPARE(game.session.word(), word);
    QCOMPARE(game.session.history(), history);
    QVERIFY(game.session.countdownVisible());

    // togglePause from paused resumes, and the word is kept, not drawn again.
    game.session.togglePause();
    QVERIFY(game.session.isRunning());
    QCOMPARE(game.session.word(), word);
    game.session.tick();
    // The first tick after resuming carries on from 8 to 7.
    QCOMPARE(game.takeSaid(), QStringList({QStringLiteral("resumed"), QStringLiteral("countdown 7 shown")}));
    QVERIFY(game.session.answer(true));
    QCOMPARE(gameState().answered, 1);
}

void TestGameSession::nothing_movesOnceTheGameIsOver()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    // With 0 minutes the first tick ends the game, which gives an over round with nothing
    // answered.
    gameState().gameminutes = 0;
    Game game(clock, generator);
    QVERIFY(game.session.start());
    game.session.tick();
    QVERIFY(game.session.isOver());
    const RoundHistory history = game.session.history();
    game.takeSaid();
    // From here on every call must do nothing: no signal, no counter change. abandon does not turn
    // TimeUp into Abandoned.
    game.session.tick();
    game.session.pause();
    game.session.togglePause();
    QVERIFY(!game.session.answer(true));
    game.session.abandon();
    QVERIFY(game.takeSaid().isEmpty());
    QCOMPARE(game.session.ending(), GameSession::Ending::TimeUp);
    QCOMPARE(gameState().answered, 0);
    QCOMPARE(gameState().elapsed, 1);
    QCOMPARE(game.session.history(), history);
}

void TestGameSession::abandon_keepsTheCountersAndEndsQuietly()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    // Abandoning must leave the recording shell without a message.
    RecordingShell recording;
    Game game(clock, generator);
    QVERIFY(game.session.start());
    // Two answers, one tick and then a pause, so abandon is taken from a paused round.
    game.session.answer(true);
    game.session.answer(false);
    game.session.tick();
    game.session.pause();
    game.takeSaid();
    game.session.abandon();
    // abandon sends the same two signals as a time-out, "stopped" and then the ending, with
    // Abandoned as the ending.
    QCOMPARE(game.takeSaid(), QStringList({QStringLiteral("stopped"), endedWith(GameSession::Ending::Abandoned)}));
    QCOMPARE(gameState().answered, 2);
    QCOMPARE(gameState().correct, 1);
    // elapsed is 2: 1 after start plus the one tick.
    QCOMPARE(gameState().elapsed, 2);
    // The word is kept, unlike after a failure, which clears it.
    QVERIFY(!game.session.word().isEmpty());
    QVERIFY(recording.messages.isEmpty());
}

void TestGameSession::failures_stopTheCountdownBeforeTheyAreTold_data()
{
    using Spoil = std::function<void(const TempWordBank &)>;
    QTest::addColumn<bool>("atADraw");
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<GameSession::Ending>("ending");
    QTest::addColumn<QString>("failure"); // the start of failureMessage()
    QTest::addColumn<int>("endRequests");
    const Spoil remove = [](const TempWordBank &bank) { bank.remove(); };
    const Spoil empty = [](const TempWordBank &bank) { bank.exec(QStringLiteral("delete from ciyu")); };
    const Spoil noDatabase = [](const TempWordBank &bank) { bank.replaceWithBytes("not a database"); };
    const QString unusable = QStringLiteral("词库无法打开：");
    // Only a missing bank asks for the program to end, once, and that request is the only message.
    // An empty or unreadable bank asks for nothing.
    QTest::newRow("missing at the start") << false << remove << GameSession::Ending::BankMissing << QString() << 1;
    QTest::newRow("missing at a draw") << true << remove << GameSession::Ending::BankMissing << QString() << 1;
    QTest::newRow("empty at the start") << false << empty << GameSession::Ending::BankEmpty << QString() << 0;
    QTest::newRow("emptied before a draw") << true << empty << GameSession::Ending::BankEmpty << QString() << 0;
    // An unreadable file ends as BankUnusable with a failureMessage starting with this prefix. The
    // other failures leave failureMessage empty.
    QTest::newRow("no database at the start")
        << false << noDatabase << GameSession::Ending::BankUnusable << unusable << 0;
    QTest::newRow("no database at a draw") << true << noDatabase << GameSession::Ending::BankUnusable << unusable << 0;
}

void TestGameSession::failures_stopTheCountdownBeforeTheyAreTold()
{
    using Spoil = std::function<void(const TempWordBank &)>;
    QFETCH(bool, atADraw);
    QFETCH(Spoil, spoil);
    QFETCH(GameSession::Ending, ending);
    QFETCH(QString, failure);
    QFETCH(int, endRequests);
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    RecordingShell recording;
    Game game(clock, generator);
    qsizetype messagesWhenStopped = -1;
    // Takes the message count at the moment countdownStopped fires, so 0 there means the countdown
    // stopped before anything was told.
    QObject::connect(&game.session, &GameSession::countdownStopped,
                     [&] { messagesWhenStopped = recording.messages.size(); });
    if (atADraw) {
        QVERIFY(game.session.start());
        game.takeSaid();
        spoil(bank);
        // The answer itself still succeeds and counts; it is the draw that follows which meets the
        // spoiled bank.
        QVERIFY(game.session.answer(true));
        QCOMPARE(gameState().answered, 1);
    } else {
        spoil(bank);
        QVERIFY(!game.session.start());
    }
    QStringList said{QStringLiteral("stopped"), endedWith(ending)};
    // At a draw the outcome is said before the stop and the ending.
    if (atADraw)
        said.prepend(QStringLiteral("guessed"));
    QCOMPARE(game.takeSaid(), said);
    QCOMPARE(messagesWhenStopped, 0);
    QVERIFY(game.session.isOver());
    QCOMPARE(game.session.ending(), ending);
    QVERIFY(game.session.failureMessage().startsWith(failure));
    // failureMessage is empty exactly when no prefix is expected.
    QCOMPARE(game.session.failureMessage().isEmpty(), failure.isEmpty());
    QVERIFY(game.session.word().isEmpty());
    QCOMPARE(recording.endRequests, endRequests);
    // The session itself tells nothing but the missing file.
    QCOMPARE(recording.messages.size(), endRequests);
}

void TestGameSession::lockedBank_isWaitedForOnce_data()
{
    QTest::addColumn<bool>("atADraw");
    QTest::addColumn<QString>("query"); // the statement after the open
    // The set-up row locks at the statement that lists all IDs during start. The draw row locks at
    // the statement that fetches one word by ID while the round runs.
    QTest::newRow("set-up") << false << statements::allIdsAscending().text;
    QTest::newRow("draw") << true << statements::wordById(1).text;
}

// Another program holds the bank as the bank is opened, lets it go, and
// takes it again just as the query after the open starts. The game waits the
// busy time-out once in all, not once on the open and again on the query,
// then ends telling why.
void TestGameSession::lockedBank_isWaitedForOnce()
{
    QFETCH(bool, atADraw);
    QFETCH(QString, query);
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    const QList<TempWordBank::Row> rows = bank.rows();
    RecordingShell recording;
    constexpr int wait = 2000;
    const ShortBusyTimeout shortWait(wait);
    Game game(clock, generator);
    if (atADraw) {
        QVERIFY(game.session.start());
        game.takeSaid();
    }
    // Takes a write lock on the bank as this statement starts, so the query after the open meets a
    // busy bank.
    auto lockAtQuery = std::make_unique<LockAtStatement>(bank.path(), query, LockAtStatement::Writing);
    qint64 milliseconds = 0;
    {
        // The other program holds the bank for 1200 ms, six tenths of the time-out, so the open
        // waits but gets in before the time-out runs out.
        const BankLockFromAThread otherProgram(bank.path(), wait * 6 / 10);
        QElapsedTimer spent;
        spent.start();
        if (atADraw)
            QVERIFY(game.session.answer(true));
        else
            QVERIFY(!game.session.start());
        milliseconds = spent.elapsed();
    }

    // The lock at the query must really have been taken, or the timing proves nothing.
    QVERIFY(lockAtQuery->taken());
    // Releasing the lock first lets bank.rows() read the file below.
    lockAtQuery.reset();
    // A second wait would take it past 1.6 times the time-out; a long
    // time-out leaves room for a busy machine.
    QVERIFY2(milliseconds >= wait * 9 / 10 && milliseconds < wait * 135 / 100, qPrintable(QString::number(milliseconds)));
    QCOMPARE(game.session.ending(), GameSession::Ending::BankUnusable);
    QCOMPARE(game.session.failureMessage(), QStringLiteral("词库无法打开：词库正被另一个程序使用，请稍后再试"));
    QVERIFY(game.session.word().isEmpty());
    QVERIFY(recording.messages.isEmpty());
    // The rows are as they were before the round.
    QCOMPARE(bank.rows(), rows);
}

QTEST_GUILESS_MAIN(TestGameSession)
#include "tst_gamesession.moc"
