#include "app/gamestate.h"
#include "game/fullscreenmemory.h"
#include "game/gamewindow.h"
#include "match/getreadyview.h"
#include "match/matchflow.h"
#include "match/matchsave.h"
#include "match/matchwords.h"
#include "platform/windows.h"
#include "match/roundreviewwindow.h"
#include "match/scoreboardwindow.h"
#include "platform/randomgenerator.h"
#include "tests/support/gamewindowcontrols.h"
#include "tests/support/offscreenscreens.h"
#include "tests/support/recordingshell.h"
#include "tests/support/recordingsound.h"
#include "tests/support/standinclock.h"
#include "tests/support/tempwordbank.h"
#include "tests/support/uikeys.h"
#include "tests/support/writefile.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// What a turn's players do in the game window once the round runs.
enum class RoundEnd { TimeUp, Escape };
struct TurnPlay
{
    QString answers; // G: "正确", P: "跳过", in order
    RoundEnd end = RoundEnd::TimeUp;
    bool f11 = false; // F11 on the get-ready screen: the full-screen view
};

} // namespace

// A whole match of two teams through the real windows: the get-ready
// screen, the game, the review, the scoreboard; left after two rounds and
// taken up again from its save, with a tie and its tie-break at the end.
class TestMatchPlay : public QObject
{
    Q_OBJECT
public:
    static void initMain();

private slots:
    void initTestCase() { createGameState(); }
    void cleanupTestCase() { releaseGameState(); }
    void init() { rememberFullScreen(nullptr); }
    void cleanup();

    void wholeMatch_fromTheKeyboardWithACorrectionABreakAndATieBreak();
    void fullScreenRound_isFollowedByFullScreenScreens();
    void fullScreenOfTheLastGame_startsTheMatchFullScreen();
    void teamNote_staysClearOfTheWord_data();
    void teamNote_staysClearOfTheWord();
    void troubles_areToldAndLoseNothing_data();
    void troubles_areToldAndLoseNothing();

private:
    // Drives each window of `flow` as it comes up: the turns from `turns`,
    // the reviews with `reviews` (a row to flip, -1 for none), the boards
    // with `boards` (the object name of the button to press, empty to leave).
    void drive(MatchFlow &flow);
    void playTurn(GameWindow *game);
    void review(RoundReviewWindow *window);
    void scoreboard(ScoreboardWindow *window);
    void checkTeamNote(GameWindow *game, QScreen *target);

    StandInClock clock;
    RandomGenerator generator;
    RecordingSound sound;
    RecordingShell shell;
    QList<TurnPlay> turns;
    QList<int> reviews;
    QStringList boards;
    // What the windows showed, for the checks.
    QStringList readyTeams;      // the team's name on each get-ready screen
    QStringList readyRounds;     // "第N轮" on each
    QStringList notes;           // the corner note at the end of each round
    QStringList notices;         // the game's notice where one showed
    QStringList boardTitles;     // "比分", "平局" or "获胜："
    QStringList boardButtons;    // the first button's text on each board
    QStringList wordsShown;      // every word of every round, in order
    QList<bool> fullScreens;     // per window shown: whether full screen
    QList<int> savedRounds;      // rounds on disk as each board shows; -1 for none
};

void TestMatchPlay::initMain()
{
    // The rooms: a laptop's full-HD screen and a 4K projector, beside each other.
    useOffscreenScreens(R"({ "screens": [
        { "name": "full-hd", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96 },
        { "name": "4k", "x": 1920, "y": 0, "width": 3840, "height": 2160, "logicalDpi": 96, "logicalBaseDpi": 96 }
    ] })");
}

void TestMatchPlay::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestMatchPlay::drive(MatchFlow &flow)
{
    connect(&flow, &MatchFlow::windowLoading, this, [this](QWidget *window) {
        QTimer::singleShot(0, window, [this, window] {
            fullScreens.append(window->isFullScreen());
            if (auto *game = qobject_cast<GameWindow *>(window))
                playTurn(game);
            else if (auto *reviewWindow = qobject_cast<RoundReviewWindow *>(window))
                review(reviewWindow);
            else if (auto *board = qobject_cast<ScoreboardWindow *>(window))
                scoreboard(board);
        });
    });
}

void TestMatchPlay::playTurn(GameWindow *game)
{
    QVERIFY(!turns.isEmpty());
    const TurnPlay turn = turns.takeFirst();
    auto *ready = game->findChild<GetReadyView *>();
    QVERIFY(ready);
    readyTeams.append(control<QLabel>(ready, "duiming")->accessibleName());
    readyRounds.append(control<QLabel>(ready, "lunci")->accessibleName());
    // Nothing runs behind the get-ready screen: no word, no countdown.
    QCOMPARE(game->session().phase(), GameSession::Phase::NotStarted);
    if (turn.f11) {
        QApplication::setActiveWindow(game);
        QVERIFY(QTest::qWaitForWindowActive(game));
        QTest::keyClick(ready, Qt::Key_F11);
        QVERIFY(game->isFullScreen());
    }
    QTest::keyClick(ready, Qt::Key_PageDown);
    QCOMPARE(ready->count(), 3);
    ready->tick();
    ready->tick();
    QCOMPARE(game->session().phase(), GameSession::Phase::NotStarted);
    ready->tick(); // after the 1 the round begins
    QCOMPARE(game->session().phase(), GameSession::Phase::Running);

    const auto noteNotice = [this, game] {
        if (auto *notice = game->findChild<QLabel *>(QStringLiteral("tishi")); notice && notice->isVisible())
            notices.append(QStringLiteral("%1:%2").arg(readyTeams.size()).arg(notice->text()));
    };
    noteNotice();
    for (const QChar answer : turn.answers) {
        QTest::mousePress(answer == u'G' ? guessedButton(game) : passedButton(game), Qt::LeftButton);
        noteNotice();
    }
    notes.append(control<QLabel>(game, "duiwu")->text());
    for (const ShownWord &shown : game->session().history())
        wordsShown.append(shown.word);
    if (turn.end == RoundEnd::Escape) {
        shell.answerNext(Shell::Ok);
        QTest::keyClick(game, Qt::Key_Escape);
        QCOMPARE(shell.messages.last().text, QStringLiteral("结束本轮？"));
    } else {
        for (int tick = 0; tick < 61; ++tick)
            game->tick();
    }
    QVERIFY(game->destroyRequested());
}

void TestMatchPlay::review(RoundReviewWindow *window)
{
    QVERIFY(!reviews.isEmpty());
    const int row = reviews.takeFirst();
    auto *list = control<QListWidget>(window, "huiguliebiao");
    for (int i = 0; i < row; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    if (row >= 0)
        QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_PageDown); // 确认
}

void TestMatchPlay::scoreboard(ScoreboardWindow *window)
{
    QVERIFY(!boards.isEmpty());
    const QString choice = boards.takeFirst();
    boardTitles.append(control<QLabel>(window, "biaoti")->accessibleName());
    // The round is on disk before its board shows: a program killed now
    // goes on from the next round.
    const matchsave::Loaded onDisk = matchsave::load(matchsave::defaultPath());
    savedRounds.append(onDisk.match ? int(onDisk.match->rounds().size()) : -1);
    QPushButton *first = window->findChild<QPushButton *>(QStringLiteral("xiayilunbtn"));
    if (!first)
        first = window->findChild<QPushButton *>(QStringLiteral("jiasaibtn"));
    if (!first)
        first = control<QPushButton>(window, "jieshubtn");
    boardButtons.append(first->text());
    if (choice.isEmpty())
        QTest::keyClick(window, Qt::Key_Escape); // leave: the match stays saved
    else
        control<QPushButton>(window, qPrintable(choice))->click();
}

void TestMatchPlay::wholeMatch_fromTheKeyboardWithACorrectionABreakAndATieBreak()
{
    QStringList bankWords;
    for (int i = 1; i <= 12; ++i)
        bankWords.append(QStringLiteral("词语%1").arg(i));
    TempWordBank bank(bankWords);
    const QString savePath = matchsave::defaultPath();
    gameState().gameminutes = 5; // the main window's, kept through the match

    MatchSettings settings;
    settings.minutes = 1;
    settings.roundsPerTeam = 2;
    // The first sitting: red plays, its pass put right in the review; blue
    // ends its round early with Esc; the room then leaves at the scoreboard,
    // as if the program was closed.
    turns = {{QStringLiteral("GGP"), RoundEnd::TimeUp}, {QStringLiteral("G"), RoundEnd::Escape}};
    reviews = {2, -1};
    boards = {QStringLiteral("xiayilunbtn"), QString()};
    {
        MatchFlow flow(Match(settings), savePath, nullptr, clock, generator, sound);
        drive(flow);
        flow.run();
        QVERIFY(!flow.stoppedByFailure());
    }
    QCOMPARE(readyTeams, (QStringList{"红队", "蓝队"}));
    QCOMPARE(readyRounds, (QStringList{"第1轮", "第1轮"}));
    QCOMPARE(notes, (QStringList{"红队  2分", "蓝队  1分"}));
    QCOMPARE(boardButtons, (QStringList{"下一轮：蓝队", "下一轮：红队"}));
    QCOMPARE(savedRounds, (QList<int>{1, 2}));
    QCOMPARE(gameState().gameminutes, 5);

    // What was saved after the second round is what goes on.
    matchsave::Loaded loaded = matchsave::load(savePath);
    QCOMPARE(loaded.status, matchsave::Loaded::Status::Loaded);
    QCOMPARE(loaded.match->totals(), (QList<int>{3, 1}));
    QCOMPARE(loaded.match->rounds().size(), 2);
    QCOMPARE(loaded.match->rounds().at(0).words.at(2).outcome, WordOutcome::Guessed); // the correction
    QCOMPARE(loaded.match->words().used().size(), wordsShown.size());

    // The second sitting: the board first, then red and blue; a tie at 3:3,
    // the tie-break, red wins; the twelve words have run out by then.
    turns = {{QString(), RoundEnd::TimeUp},
             {QStringLiteral("GG"), RoundEnd::TimeUp},
             {QStringLiteral("G"), RoundEnd::TimeUp},
             {QString(), RoundEnd::TimeUp}};
    reviews = {-1, -1, -1, -1};
    boards = {QStringLiteral("xiayilunbtn"), QStringLiteral("xiayilunbtn"), QStringLiteral("jiasaibtn"),
              QStringLiteral("xiayilunbtn"), QStringLiteral("jieshubtn")};
    boardTitles.clear();
    boardButtons.clear();
    {
        MatchFlow flow(*loaded.match, savePath, nullptr, clock, generator, sound);
        drive(flow);
        flow.run();
        QCOMPARE(flow.match().totals(), (QList<int>{4, 3}));
        QCOMPARE(flow.match().winner(), std::optional<int>(0));
    }
    QCOMPARE(readyTeams, (QStringList{"红队", "蓝队", "红队", "蓝队", "红队", "蓝队"}));
    QCOMPARE(readyRounds, (QStringList{"第1轮", "第1轮", "第2轮", "第2轮", "第3轮", "第3轮"}));
    QCOMPARE(boardTitles, (QStringList{"比分", "比分", "平局", "比分", "获胜：红队"}));
    QCOMPARE(boardButtons, (QStringList{"下一轮：红队", "下一轮：蓝队", "加赛一轮", "下一轮：蓝队", "结束比赛"}));
    QVERIFY(turns.isEmpty() && reviews.isEmpty() && boards.isEmpty());

    // No word came twice before all twelve had come; the thirteenth started
    // them over, and the game said so once.
    QVERIFY(wordsShown.size() > 12);
    const QStringList firstTwelve = wordsShown.mid(0, 12);
    QCOMPARE(QSet<QString>(firstTwelve.cbegin(), firstTwelve.cend()).size(), 12);
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().endsWith(QStringLiteral("词语已用完一轮，重新开始")), qPrintable(notices.first()));

    // Over: nothing is left to go on with.
    QVERIFY(!QFile::exists(savePath));
    QCOMPARE(matchsave::load(savePath).status, matchsave::Loaded::Status::None);
}

void TestMatchPlay::fullScreenRound_isFollowedByFullScreenScreens()
{
    TempWordBank bank({"苹果", "香蕉", "西瓜"});
    const QString savePath = matchsave::defaultPath();
    MatchSettings settings;
    settings.minutes = 1;
    settings.roundsPerTeam = 1;
    // The first round goes full screen with F11 on its get-ready screen.
    turns = {{QStringLiteral("G"), RoundEnd::TimeUp, true}, {QString(), RoundEnd::TimeUp}};
    reviews = {-1, -1};
    boards = {QStringLiteral("xiayilunbtn"), QStringLiteral("jieshubtn")};
    fullScreens.clear();
    MatchFlow flow(Match(settings), savePath, nullptr, clock, generator, sound);
    drive(flow);
    flow.run();
    // The game, its review and board, the next game, its review and board:
    // all but the first window came up full screen.
    QCOMPARE(fullScreens, (QList<bool>{false, true, true, true, true, true}));
}

void TestMatchPlay::fullScreenOfTheLastGame_startsTheMatchFullScreen()
{
    TempWordBank bank({"苹果", "香蕉"});
    QScreen *projector = nullptr;
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == QStringLiteral("4k"))
            projector = screen;
    }
    QVERIFY(projector);
    rememberFullScreen(projector); // the classic game before ended full screen there
    MatchSettings settings;
    settings.minutes = 1;
    settings.roundsPerTeam = 1;
    turns = {{QStringLiteral("G"), RoundEnd::TimeUp}};
    reviews = {-1};
    boards = {QStringLiteral("jieshubtn")};
    fullScreens.clear();
    MatchFlow flow(Match(settings), matchsave::defaultPath(), nullptr, clock, generator, sound);
    QList<QScreen *> screens;
    connect(&flow, &MatchFlow::windowLoading, this, [&screens](QWidget *window) {
        QTimer::singleShot(0, window, [&screens, window] { screens.append(window->screen()); });
    });
    drive(flow);
    flow.run();
    QCOMPARE(fullScreens, (QList<bool>{true, true, true}));
    QCOMPARE(screens, (QList<QScreen *>{projector, projector, projector}));
    // And the game after the match opens full screen there too.
    QCOMPARE(rememberedFullScreen(), projector);
}

void TestMatchPlay::teamNote_staysClearOfTheWord_data()
{
    QTest::addColumn<QString>("screen"); // empty: the window
    QTest::newRow("window") << QString();
    QTest::newRow("full screen 1920x1080") << QStringLiteral("full-hd");
    QTest::newRow("full screen 3840x2160") << QStringLiteral("4k");
}

void TestMatchPlay::teamNote_staysClearOfTheWord()
{
    QFETCH(QString, screen);
    TempWordBank bank({QStringLiteral("一二三四五六七八")});
    MatchWords words;
    words.setCandidates({1});
    auto *game = new GameWindow(nullptr, clock, generator, sound);
    game->setMatchTurn(words.pool());
    game->setTeamNote(QStringLiteral("一二三四五六七八九十  -12分"), Qt::red);
    QScreen *target = nullptr;
    for (QScreen *each : QGuiApplication::screens()) {
        if (each->name() == screen)
            target = each;
    }
    if (!screen.isEmpty()) {
        QVERIFY(target);
        game->startFullScreenOn(target);
    }
    // The match's owner would go on to the review; here the window just goes.
    connect(game, &GameWindow::roundOver, game, &ProgramWindow::destroyWindow);
    bool checked = false;
    QTimer::singleShot(0, game, [&, game] {
        game->startRound();
        checkTeamNote(game, target);
        checked = !QTest::currentTestFailed();
        shell.answerNext(Shell::Ok);
        game->close();
    });
    loadModally(game);
    QVERIFY(checked);
}

void TestMatchPlay::checkTeamNote(GameWindow *game, QScreen *target)
{
    auto *note = control<QLabel>(game, "duiwu");
    auto *word = wordLabel(game);
    QCOMPARE(word->text(), QStringLiteral("一二三四五六七八"));
    QVERIFY(note->isVisible());
    // The whole note shows, in the window's top left corner.
    QVERIFY(game->rect().contains(note->geometry()));
    QVERIFY(note->fontMetrics().horizontalAdvance(note->text()) <= note->width());
    QVERIFY(note->geometry().center().x() < game->width() / 2);
    // The word's letters stand below it: the note covers none of them.
    const QFontMetrics metrics(word->font());
    const int lettersTop = word->y() + (word->height() - metrics.height()) / 2;
    QVERIFY2(note->geometry().bottom() < lettersTop,
             qPrintable(QStringLiteral("%1 %2").arg(note->geometry().bottom()).arg(lettersTop)));
    if (target) {
        QVERIFY(game->isFullScreen());
        QCOMPARE(game->screen(), target);
        // Read from the back of a room: at least a twelfth of the screen high.
        QVERIFY(note->height() >= target->geometry().height() / 12);
    }
}

void TestMatchPlay::troubles_areToldAndLoseNothing_data()
{
    QTest::addColumn<bool>("saveBlocked");
    QTest::addColumn<bool>("wordsGone");
    QTest::addColumn<QString>("message"); // its beginning
    QTest::newRow("the save cannot be written") << true << false << QStringLiteral("比赛无法保存到");
    QTest::newRow("the words are gone before the next turn")
        << false << true << QStringLiteral("所选的词组和难度中没有词语了。");
}

void TestMatchPlay::troubles_areToldAndLoseNothing()
{
    QFETCH(bool, saveBlocked);
    QFETCH(bool, wordsGone);
    QFETCH(QString, message);
    TempWordBank bank({"苹果", "香蕉", "西瓜"});
    QTemporaryDir folder;
    const QString savePath = saveBlocked
        ? writeFile(folder, QStringLiteral("a file"), "x") + QStringLiteral("/caici-match.json")
        : matchsave::defaultPath();
    MatchSettings settings;
    settings.minutes = 1;
    settings.roundsPerTeam = 1;
    turns = {{QStringLiteral("GG"), RoundEnd::TimeUp}, {QStringLiteral("G"), RoundEnd::TimeUp}};
    reviews = {-1, -1};
    boards = {QStringLiteral("xiayilunbtn"), QStringLiteral("jieshubtn")};
    shell.messages.clear();
    MatchFlow flow(Match(settings), savePath, nullptr, clock, generator, sound);
    drive(flow);
    if (wordsGone) {
        // Deleted by the manager of another copy while the board shows.
        connect(&flow, &MatchFlow::windowLoading, this, [&bank](QWidget *window) {
            if (qobject_cast<ScoreboardWindow *>(window))
                bank.exec(QStringLiteral("delete from ciyu"));
        });
    }
    flow.run();
    QVERIFY(!shell.messages.isEmpty());
    QVERIFY2(shell.messages.first().text.startsWith(message), qPrintable(shell.messages.first().text));
    QCOMPARE(shell.messages.first().caption, QStringLiteral("提示"));
    if (saveBlocked) {
        // The match went on all the same, to its end.
        QCOMPARE(flow.match().totals(), (QList<int>{2, 1}));
        QVERIFY(flow.match().isFinished());
        QVERIFY(!flow.stoppedByFailure());
    } else {
        // It stopped where it stood, its first round saved for later.
        QVERIFY(flow.stoppedByFailure());
        QCOMPARE(matchsave::load(savePath).match->totals(), (QList<int>{2, 0}));
        turns.clear();
        reviews.clear();
        boards.clear();
    }
}

QTEST_MAIN(TestMatchPlay)
#include "tst_matchplay.moc"
