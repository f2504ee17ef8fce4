/*
 * Exercises the game window with Qt Test. Each slot puts words into a temporary bank and runs a
 * GameWindow modally through play(). It then drives the game with mouse and key events or direct
 * tick() calls, and checks the shared game state, the labels, the timer and the messages a
 * recording shell kept. Draws are reseeded from a StandInClock whose tick the test sets, so a
 * mirror generator reseeded from the same tick predicts each word. init() resets the minutes, the
 * generator and the tick before each slot, and cleanup() waits until no top-level window is left,
 * so every slot must let its game and any results window close.
 */
#include "app/gamestate.h"
#include "game/gamewindow.h"
#include "game/recaplist.h"
#include "game/resultwindow.h"
#include "platform/conversions.h"
#include "platform/randomgenerator.h"
#include "platform/shell.h"
#include "platform/windows.h"
#include "tests/support/banklock.h"
#include "tests/support/gamewindowcontrols.h"
#include "tests/support/recordingshell.h"
#include "tests/support/standinclock.h"
#include "tests/support/tempwordbank.h"
#include "tests/support/unusablebanks.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// What the results window showed before the test closed it.
struct ResultsSeen
{
    // Set only when the active modal widget was a ResultWindow as the single shot fired; otherwise
    // every field keeps its default.
    bool shown = false;
    // Filled in the order of the three object names looped over below.
    QStringList texts; // zonggong, zhengque, caizhonglv
    QStringList recap; // the round's words, top to bottom
    // The size including the window frame, not just the client area.
    QSize frame;
    // Counts every QWidget below the window, found recursively; a window holding only its three
    // labels gives 3.
    int controls = 0;
};

// Reads and closes the results window as soon as it runs modally.
void closeResultsWhenShown(ResultsSeen *seen)
{
    // A zero-delay shot fires only once an event loop runs again, and that is inside the results
    // window's own modal loop, so it must be armed just before the tick that opens the results.
    QTimer::singleShot(0, qApp, [seen] {
        auto *results = qobject_cast<ResultWindow *>(QApplication::activeModalWidget());
        if (!results)
            return;
        seen->shown = true;
        for (const char *name : {"zonggong", "zhengque", "caizhonglv"})
            seen->texts.append(results->findChild<QLabel *>(QString::fromLatin1(name))->text());
        // Without a recap list the recap stays empty, which is what a round with no listed words
        // expects.
        if (auto *list = results->findChild<RecapList *>()) {
            // Only direct children of the list's inner widget count as rows, read in child order.
            for (const QLabel *row : list->widget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
                seen->recap.append(row->text());
        }
        seen->frame = results->frameGeometry().size();
        seen->controls = int(results->findChildren<QWidget *>().size());
        // Closing ends the modal run, so control goes back into the tick() that opened the
        // results.
        results->close();
    });
}

// Answers message boxes like RecordingShell and notes, for each, whether the
// countdown of the game on screen was still running while it showed.
class CountdownWatchingShell final : public Shell
{
public:
    // Installs itself on construction and keeps the shell it replaced; the destructor puts that
    // one back, so instances must end in reverse order of creation, as stack objects do.
    CountdownWatchingShell() : m_previous(setShell(this)) {}
    ~CountdownWatchingShell() override { setShell(m_previous); }

    // Records the text and one flag per message; the icon number and caption are ignored.
    int messageBox(const QString &text, int, const QString &) override
    {
        texts.append(text);
        bool running = false;
        // Every top-level window named "gamewindow" is looked at, and one active timer among them
        // is enough to record true.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("gamewindow"))
                running = running || gameTimer(window)->isActive();
        }
        countdownRunning.append(running);
        // Answers every box with Ok at once, so no message blocks the test.
        return Ok;
    }
    // Reports success without opening anything.
    bool openAddress(const QUrl &) override { return true; }
    // Does nothing, so the test process keeps running where the game would end the program.
    void endProgram() override {}

    QStringList texts;
    QList<bool> countdownRunning;

private:
    Shell *m_previous;
};

} // namespace

class TestGameWindow : public QObject
{
    Q_OBJECT
private slots:
    // One game state serves the whole run, so each slot sets the fields it depends on; init()
    // resets only the minutes.
    void initTestCase() { createGameState(); }
    void cleanupTestCase() { releaseGameState(); }
    void init();
    void cleanup();

    void window_hasItsSizeFrameAndBackground();
    void controls_haveTheirPlaceAndLook_data();
    void controls_haveTheirPlaceAndLook();
    void timer_runsEverySecondFromCreation();
    void setUp_writesCaptionCountdownAndCounters();
    void tab_movesBetweenTheTwoButtonsOnly();

    void countdown_followsItsTimeline_data();
    void countdown_followsItsTimeline();

    void buttons_countOnTheButtonGoingDown();
    void buttons_countedGameShowsItsTotals();
    void spaceAndEnter_onTheButtonsDoNothing();
    void results_listTheWordsOfTheRound_data();
    void results_listTheWordsOfTheRound();

    void draws_followTheGeneratorExactly();
    void draws_aOneWordBankShowsThatWordEveryTime();
    void draws_showEveryWordBeforeAnyRepeats_data();
    void draws_showEveryWordBeforeAnyRepeats();
    void draws_reachAllOfALargeBank_data();
    void draws_reachAllOfALargeBank();

    void emptyBank_showsItsMessageAndStartsNoCountdown();
    void missingFileAtSetUp_endsTheProgram();
    void missingFileDuringTheGame_endsTheProgram();
    void unusableBankAtSetUp_showsWhyAndEndsTheGame_data();
    void unusableBankAtSetUp_showsWhyAndEndsTheGame();
    void unusableBankDuringTheGame_showsWhyAndShowsNoStaleWord_data();
    void unusableBankDuringTheGame_showsWhyAndShowsNoStaleWord();
    void lockedBankAtADraw_isToldAfterTheWaitAndShowsNoStaleWord();
    void wordDeletedMeanwhile_isReplacedByAnotherWord();
    void lastWordsDeletedMeanwhile_endTheGameAsAnEmptyBank();
    void unreadableIds_endTheGameInsteadOfShowingNothing();
    void messages_showWithTheCountdownStopped_data();
    void messages_showWithTheCountdownStopped();
    void earlyClose_leavesNoTimerAndShowsNoResults();
    void newGame_resetsTheCountersAndTheCountdown();

    void longWords_fitTheLabelOnOneLine_data();
    void longWords_fitTheLabelOnOneLine();
    void markupWords_showAsTypedAndFit_data();
    void markupWords_showAsTypedAndFit();

private:
    // Loads a game modally and runs `body` on it once it shows; returns
    // whether it showed. The game is closed after the body if still open.
    bool play(const std::function<void(GameWindow *)> &body);

    // Its tick is whatever the test last assigned; setting it before a press fixes the seed of the
    // next draw.
    StandInClock clock;
    // Handed to each game; reset in init() so every slot starts from the same generator state.
    RandomGenerator generator;
};

void TestGameWindow::init()
{
    // The default length for slots that do not set their own.
    gameState().gameminutes = 1;
    generator = RandomGenerator();
    clock.tick = 7000;
}

void TestGameWindow::cleanup()
{
    // QTRY_VERIFY keeps processing events up to its time-out, giving windows that asked to be
    // destroyed time to go; a slot that leaves a game or results window open fails here.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

bool TestGameWindow::play(const std::function<void(GameWindow *)> &body)
{
    bool shown = false;
    // Created without a parent; the closing logic below decides whether the test or the game
    // itself ends it.
    auto *window = new GameWindow(nullptr, clock, generator);
    // The window is the timer's context, so if it is destroyed during set-up the lambda never
    // runs: shown stays false and the body is skipped, which the failure tests rely on.
    QTimer::singleShot(0, window, [&, window] {
        // A QPointer clears itself if the body destroys the window, which skips the close below.
        QPointer<GameWindow> game = window;
        // Both are needed: this window must be the active modal one and actually be visible.
        shown = QApplication::activeModalWidget() == window && window->isVisible();
        body(window);
        // A game that already asked to be destroyed (results shown, bank failure) is left to
        // finish; any other is closed so that the modal run ends.
        if (game && !game->destroyRequested())
            game->close();
    });
    loadModally(window);
    return shown;
}

void TestGameWindow::window_hasItsSizeFrameAndBackground()
{
    TempWordBank bank({QStringLiteral("大象")});
    gameState().gameminutes = 2;
    // A failing QVERIFY inside the body returns from the lambda only; QTest still records the
    // failure, and play() then closes the game.
    QVERIFY(play([](GameWindow *game) {
        QVERIFY(QTest::qWaitForWindowExposed(game));
        QCOMPARE(game->objectName(), QStringLiteral("gamewindow"));
        // 898 x 570 is the frame size, title bar included.
        QCOMPARE(game->frameGeometry().size(), QSize(898, 570));
        QCOMPARE(game->windowModality(), Qt::ApplicationModal);
        const Qt::WindowFlags flags = game->windowFlags();
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(game->autoFillBackground());
        QCOMPARE(game->palette().color(QPalette::Window), QColor(Qt::white));
        // The grab checks that the white background is actually painted, not only set in the
        // palette.
        const QImage shot = game->grab().toImage();
        QCOMPARE(shot.pixelColor(5, 5), QColor(Qt::white));
        const QRect screen = game->screen()->availableGeometry();
        QVERIFY(screen.height() >= 570);
        // Centred on the screen; the headless screen is narrower than the
        // game, so only the height can be compared here.
        QVERIFY(qAbs(game->frameGeometry().center().y() - screen.center().y()) <= 1);
        // Only checks that a child object of this name exists.
        QVERIFY(game->findChild<QObject *>(QStringLiteral("外部数据库1")));
    }));
}

// One row per control, as it is before the set-up writes into it.
void TestGameWindow::controls_haveTheirPlaceAndLook_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("xianshibiaoqian") << "xianshibiaoqian" << QRect(40, 24, 808, 416) << "标签" << false;
    // The countdown label starts hidden and shows only near the end of a round.
    QTest::newRow("daojishi") << "daojishi" << QRect(40, 472, 96, 40) << "标签" << true;
    QTest::newRow("zhengquebtn") << "zhengquebtn" << QRect(544, 480, 104, 32) << "正确" << false;
    QTest::newRow("tiaoguobtn") << "tiaoguobtn" << QRect(680, 480, 104, 32) << "跳过" << false;
}

void TestGameWindow::controls_haveTheirPlaceAndLook()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, hidden);
    // As built, before the set-up writes into it.
    GameWindow game(nullptr, clock, generator);
    auto *control = game.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->isHidden(), hidden);
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), text);
        // Masked with TabFocus, since the policy may also include click focus.
        QCOMPARE(button->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        return;
    }
    auto *label = qobject_cast<QLabel *>(control);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    // The word label differs from the countdown label in size, colour and alignment.
    const bool isWord = name == QLatin1String("xianshibiaoqian");
    // The exact order matters: the first family the system has is used.
    QCOMPARE(label->font().families(),
             QStringList({QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("Noto Sans CJK SC")}));
    QVERIFY(label->font().bold());
    QCOMPARE(label->font().pixelSize(), isWord ? 200 : 14);
    QCOMPARE(label->palette().color(QPalette::WindowText), isWord ? QColor(Qt::black) : QColor(Qt::red));
    QCOMPARE(label->alignment(), isWord ? Qt::Alignment(Qt::AlignCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
    QVERIFY(!label->wordWrap());
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void TestGameWindow::timer_runsEverySecondFromCreation()
{
    // No bank and no play(): the timer is already running once the constructor returns.
    GameWindow game(nullptr, clock, generator);
    QTimer *timer = gameTimer(&game);
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    // Exactly one timer, so the helper that fetches the game's timer cannot pick the wrong one.
    QCOMPARE(game.findChildren<QTimer *>().size(), 1);
}

void TestGameWindow::setUp_writesCaptionCountdownAndCounters()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    // Stale counters first, so the set-up's reset is visible.
    gameState().gameminutes = 2;
    gameState().elapsed = 99;
    gameState().answered = 9;
    gameState().correct = 4;
    QVERIFY(play([&](GameWindow *game) {
        QCOMPARE(game->windowTitle(), QStringLiteral("计时2分钟 猜词进行中..."));
        QCOMPARE(countdownLabel(game)->text(), QStringLiteral("120"));
        QVERIFY(countdownLabel(game)->isHidden());
        // Elapsed starts at 1, not 0, and runs one ahead of the ticks played.
        QCOMPARE(gameState().elapsed, 1);
        QCOMPARE(gameState().answered, 0);
        QCOMPARE(gameState().correct, 0);
        QCOMPARE(gameState().wordcount, 2);
        const QList<TempWordBank::Row> rows = bank.rows();
        // wordids is read from index 1 on: entries 1 and 2 hold the bank's IDs in row order.
        QCOMPARE(gameState().wordids.at(1), qint32(rows[0].id));
        QCOMPARE(gameState().wordids.at(2), qint32(rows[1].id));
        // The first word is drawn at set-up, so it is already on the label.
        QVERIFY(bank.words().contains(wordLabel(game)->text()));
    }));
}

void TestGameWindow::tab_movesBetweenTheTwoButtonsOnly()
{
    TempWordBank bank({QStringLiteral("大象")});
    QVERIFY(play([](GameWindow *game) {
        // Key events go to the focus widget of the active window, so the game must be active
        // before any Tab is sent.
        QApplication::setActiveWindow(game);
        QVERIFY(QTest::qWaitForWindowActive(game));
        guessedButton(game)->setFocus();
        QCOMPARE(QApplication::focusWidget(), guessedButton(game));
        // Tab and Backtab wrap between the two buttons; the labels have no focus and are never
        // reached.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), passedButton(game));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), guessedButton(game));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), passedButton(game));
    }));
}

void TestGameWindow::countdown_followsItsTimeline_data()
{
    QTest::addColumn<qint32>("minutes");
    // Worked for 1 minute: at tick t the label reads 60 - t, shows from tick 51 (reading 9) and
    // the results open at tick 61, one tick after it reads 0.
    QTest::addColumn<int>("shownAtTick");   // 0: never shown
    QTest::addColumn<int>("resultsAtTick");
    QTest::newRow("1 minute") << 1 << 51 << 61;
    QTest::newRow("3 minutes") << 3 << 171 << 181;
    // With 0 minutes the loop never runs, the label reads 0 from the start and the very first tick
    // opens the results.
    QTest::newRow("0 minutes") << 0 << 0 << 1;
}

void TestGameWindow::countdown_followsItsTimeline()
{
    QFETCH(qint32, minutes);
    QFETCH(int, shownAtTick);
    QFETCH(int, resultsAtTick);
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    gameState().gameminutes = minutes;
    ResultsSeen results;
    bool timerStoppedForResults = false;
    QPointer<QWidget> gameAfterResults;
    QVERIFY(play([&](GameWindow *game) {
        QTimer *timer = gameTimer(game);
        QVERIFY(timer->isActive());
        // The test is the clock from here on.
        timer->stop();
        QLabel *countdown = countdownLabel(game);
        // The initial text goes through realToText of the seconds as a real; later ticks are
        // compared with plain integers.
        QCOMPARE(countdown->text(), realToText(minutes * 60.0));
        QVERIFY(countdown->isHidden());
        for (int tick = 1; tick < resultsAtTick; ++tick) {
            game->tick();
            QCOMPARE(countdown->text(), QString::number(minutes * 60 - tick));
            QCOMPARE(countdown->isVisible(), shownAtTick > 0 && tick >= shownAtTick);
            // Elapsed stays one ahead of the tick count, as it starts at 1.
            QCOMPARE(gameState().elapsed, tick + 1);
        }
        QVERIFY(!results.shown);
        QCOMPARE(countdown->text(), QStringLiteral("0"));
        // Restarted so that the check after the opening tick can see that this tick itself stopped
        // it.
        timer->start();
        // Armed right before the tick: the results run modally inside tick(), and the shot closes
        // them from within that loop.
        closeResultsWhenShown(&results);
        game->tick();
        timerStoppedForResults = !timer->isActive();
        // The final tick does not change the label's visibility: it stays hidden in the 0-minute
        // row.
        QCOMPARE(countdown->isVisible(), shownAtTick > 0);
        QCOMPARE(countdown->text(), QStringLiteral("0"));
        // Kept as a QPointer so that after play() returns the test can see the game was destroyed.
        gameAfterResults = game;
        // Once the results were shown the game has asked to be destroyed, so play() does not close
        // it again.
        QVERIFY(game->destroyRequested());
    }));
    QVERIFY(results.shown);
    QVERIFY(timerStoppedForResults);
    // Closing the results destroyed the game and brought control back here.
    QVERIFY(gameAfterResults.isNull());
}

void TestGameWindow::buttons_countOnTheButtonGoingDown()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    QVERIFY(play([](GameWindow *game) {
        QPushButton *guessed = guessedButton(game);
        // The counters move on the press itself.
        QTest::mousePress(guessed, Qt::LeftButton);
        QCOMPARE(gameState().answered, 1);
        QCOMPARE(gameState().correct, 1);
        // A release after the press counts nothing more.
        QTest::mouseRelease(guessed, Qt::LeftButton);
        QCOMPARE(gameState().answered, 1);

        QPushButton *passed = passedButton(game);
        QTest::mousePress(passed, Qt::LeftButton);
        QCOMPARE(gameState().answered, 2);
        QCOMPARE(gameState().correct, 1);
        QTest::mouseRelease(passed, Qt::LeftButton);

        // Only the left button answers.
        QTest::mouseClick(guessed, Qt::RightButton);
        QTest::mouseClick(passed, Qt::MiddleButton);
        QCOMPARE(gameState().answered, 2);
        QCOMPARE(gameState().correct, 1);
    }));
}

void TestGameWindow::buttons_countedGameShowsItsTotals()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫"), QStringLiteral("长颈鹿")});
    // With 0 minutes the single explicit tick below opens the results.
    gameState().gameminutes = 0;
    ResultsSeen results;
    QVERIFY(play([&](GameWindow *game) {
        // Stopped so that no real tick opens the results between the clicks.
        gameTimer(game)->stop();
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(guessedButton(game), Qt::LeftButton);
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(passedButton(game), Qt::LeftButton);
        closeResultsWhenShown(&results);
        game->tick();
    }));
    QVERIFY(results.shown);
    // Worked: 3 guessed plus 2 passed make 5 answered, 3 of them correct, and 3 / 5 gives 60%.
    QCOMPARE(results.texts, QStringList({QStringLiteral("总共5个词语"), QStringLiteral("猜正确3个词语"),
                                         QStringLiteral("猜中率：60%")}));
}

void TestGameWindow::results_listTheWordsOfTheRound_data()
{
    QTest::addColumn<qint32>("minutes");
    // Each letter is one click on the matching button.
    QTest::addColumn<QString>("answers"); // g: "正确", p: "跳过"
    QTest::addColumn<bool>("lastListed");
    // Nine words from a bank of two: each comes back once both were shown.
    QTest::newRow("1 minute: guessed, passed, repeated, the last unanswered") << 1 << "gpgpggpp" << true;
    // With 0 minutes no second is played, so the word left on screen is not listed.
    QTest::newRow("0 minutes, one word answered before the end") << 0 << "g" << false;
    QTest::newRow("0 minutes, nothing answered: the results as they always were") << 0 << "" << false;
}

// The results list every word the player saw, in order and as many times as
// it came up; the word on screen at the end only when a second was played.
void TestGameWindow::results_listTheWordsOfTheRound()
{
    QFETCH(qint32, minutes);
    QFETCH(QString, answers);
    QFETCH(bool, lastListed);
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    gameState().gameminutes = minutes;
    QStringList expected;
    ResultsSeen results;
    QVERIFY(play([&](GameWindow *game) {
        gameTimer(game)->stop();
        for (const QChar answer : answers) {
            const bool guessed = answer == QLatin1Char('g');
            // The word is read before the click, because the click draws the next one.
            expected.append((guessed ? QStringLiteral("✓ ") : QStringLiteral("✗ ")) + wordLabel(game)->text());
            // Each press happens at another tick, so each draw has its own seed.
            clock.tick += 250;
            QTest::mouseClick(guessed ? guessedButton(game) : passedButton(game), Qt::LeftButton);
        }
        if (lastListed)
            expected.append(QStringLiteral("○ ") + wordLabel(game)->text());
        // Plays every second of the round; with 0 minutes it runs zero times.
        for (int tick = 1; tick <= minutes * 60; ++tick)
            game->tick();
        closeResultsWhenShown(&results);
        game->tick();
    }));
    QVERIFY(results.shown);
    QCOMPARE(results.recap, expected);
    // The total counts answers only: in the 1-minute row 8, although 9 rows are listed.
    QCOMPARE(results.texts.value(0), QStringLiteral("总共%1个词语").arg(answers.size()));
    if (answers.size() > 2) {
        // The two words take turns: each pair of the round holds both, so a
        // word comes back only once the other has been shown.
        QStringList words = expected;
        // Drops the two-character mark and space in front of each word.
        for (QString &row : words)
            row = row.mid(2);
        // Pairs 0-1, 2-3 and so on; with nine rows the pairs up to 6-7 are checked and the odd
        // last row has no partner.
        for (qsizetype pair = 0; pair + 1 < words.size(); pair += 2)
            QVERIFY2(words[pair] != words[pair + 1], qPrintable(words.join(QLatin1Char(' '))));
        QCOMPARE(QSet<QString>(words.begin(), words.end()).size(), 2);
    }
    // No rows means no recap list, so the window keeps its bare size and its three labels.
    if (expected.isEmpty()) {
        // Exactly the three labels in their 380 x 250 window.
        QCOMPARE(results.frame, QSize(380, 250));
        QCOMPARE(results.controls, 3);
    } else {
        // Any listed row makes the window taller than the bare 250.
        QVERIFY(results.frame.height() > 250);
    }
}

void TestGameWindow::spaceAndEnter_onTheButtonsDoNothing()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫"), QStringLiteral("长颈鹿")});
    QVERIFY(play([&](GameWindow *game) {
        const QString word = wordLabel(game)->text();
        // The set-up drew once; no other draw may follow.
        RandomGenerator mirror;
        mirror.reseed(clock);
        for (QPushButton *button : {guessedButton(game), passedButton(game)}) {
            button->setFocus();
            // Space, Return and Enter on each focused button.
            for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
                QTest::keyClick(button, key);
        }
        QCOMPARE(gameState().answered, 0);
        QCOMPARE(gameState().correct, 0);
        QCOMPARE(wordLabel(game)->text(), word);
        // Comparing the next reseed of the game's generator with the mirror's shows whether the
        // keys caused any extra draw.
        QCOMPARE(generator.reseed(clock), mirror.reseed(clock));
        // Enter did not close the game either.
        QVERIFY(game->isVisible());
    }));
}

void TestGameWindow::draws_followTheGeneratorExactly()
{
    QStringList words;
    for (const char *word : {"大象", "小猫", "长颈鹿", "熊猫", "老虎", "狮子", "兔子", "猴子", "斑马", "孔雀", "企鹅", "海豚"})
        words.append(QString::fromUtf8(word));
    TempWordBank bank(words);
    // Gaps in the IDs: the draw picks an index into the IDs, not an ID.
    bank.exec(QStringLiteral("delete from ciyu where 词语 in ('小猫', '老虎', '孔雀')"));
    const QList<TempWordBank::Row> rows = bank.rows();
    QCOMPARE(rows.size(), 9);

    // The same generator, started the same way, beside the game.
    RandomGenerator mirror;
    StandInClock mirrorClock;
    // A draw takes the r-th of the words not shown yet, in ID order.
    QList<TempWordBank::Row> unseen;
    auto expectedWord = [&](quint32 tick) {
        // An empty list is refilled with the whole bank, as a round starts over once every word
        // was shown.
        if (unseen.isEmpty())
            unseen = rows;
        mirrorClock.tick = tick;
        mirror.reseed(mirrorClock);
        // between() gives a 1-based index; takeAt removes that row, so it cannot come again before
        // the refill. With nine unseen and r = 4, the fourth row in ID order is shown and eight
        // remain.
        return unseen.takeAt(mirror.between(1, qint32(unseen.size())) - 1).word;
    };

    clock.tick = 100;
    QStringList shown;
    QStringList expected;
    QVERIFY(play([&](GameWindow *game) {
        expected.append(expectedWord(100));
        shown.append(wordLabel(game)->text());
        for (int i = 1; i <= 30; ++i) {
            // A tick of its own for each press: 137 for the first, 1210 for the thirtieth.
            clock.tick = 100 + quint32(i) * 37;
            expected.append(expectedWord(clock.tick));
            // Two presses in three are on the guessed button; the expected word does not depend on
            // the button, only on the tick.
            QTest::mouseClick(i % 3 ? guessedButton(game) : passedButton(game), Qt::LeftButton);
            shown.append(wordLabel(game)->text());
        }
    }));
    QCOMPARE(shown, expected);
    // The first nine of the 31 words shown are all different, the whole bank before any repeat.
    QCOMPARE(QSet<QString>(shown.begin(), shown.begin() + 9).size(), 9);
}

void TestGameWindow::draws_aOneWordBankShowsThatWordEveryTime()
{
    TempWordBank bank({QStringLiteral("刻舟求剑")});
    QVERIFY(play([&](GameWindow *game) {
        QCOMPARE(wordLabel(game)->text(), QStringLiteral("刻舟求剑"));
        for (int i = 0; i < 6; ++i) {
            // The tick changes at each press, yet a one-word bank has nothing else to show.
            clock.tick += 13;
            QTest::mouseClick(i % 2 ? guessedButton(game) : passedButton(game), Qt::LeftButton);
            QCOMPARE(wordLabel(game)->text(), QStringLiteral("刻舟求剑"));
        }
        QCOMPARE(gameState().answered, 6);
    }));
}

void TestGameWindow::draws_showEveryWordBeforeAnyRepeats_data()
{
    QTest::addColumn<quint32>("tick");
    QTest::addColumn<quint32>("step");
    QTest::newRow("tick 7000, a press every quarter second") << 7000u << 250u;
    // With step 0 every press sees the same tick, so the seed alone cannot keep the words apart.
    QTest::newRow("tick 0, presses in the same millisecond") << 0u << 0u;
    QTest::newRow("tick 1, a press every millisecond") << 1u << 1u;
    QTest::newRow("tick 86400000, a press every 3.7 seconds") << 86400000u << 3700u;
    // 4294967000 + 4 × 97 passes 4294967295, the largest quint32, so the fourth press's tick
    // wraps.
    QTest::newRow("tick 4294967000, the tick count wraps") << 4294967000u << 97u;
}

// A round shows each word of a five-word bank once before any comes back,
// and then each once again.
void TestGameWindow::draws_showEveryWordBeforeAnyRepeats()
{
    QFETCH(quint32, tick);
    QFETCH(quint32, step);
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫"), QStringLiteral("长颈鹿"),
                       QStringLiteral("熊猫"), QStringLiteral("老虎")});
    clock.tick = tick;
    QStringList shown;
    QVERIFY(play([&](GameWindow *game) {
        shown.append(wordLabel(game)->text());
        // The first word and 14 presses make 15 words, three full passes over five.
        for (int i = 1; i < 15; ++i) {
            clock.tick += step;
            QTest::mouseClick(i % 2 ? guessedButton(game) : passedButton(game), Qt::LeftButton);
            shown.append(wordLabel(game)->text());
        }
    }));
    const QStringList words = bank.words();
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Windows 0-4, 5-9 and 10-14; each must hold the whole bank, so no word repeats within a
        // pass.
        const QStringList five = shown.mid(cycle * 5, 5);
        QVERIFY2(QSet<QString>(five.begin(), five.end()) == QSet<QString>(words.begin(), words.end()),
                 qPrintable(shown.join(QLatin1Char(' '))));
    }
    QCOMPARE(gameState().answered, 14);
}

void TestGameWindow::draws_reachAllOfALargeBank_data()
{
    QTest::addColumn<int>("wordcount");
    QTest::addColumn<int>("draws");
    QTest::newRow("5,000 words") << 5000 << 300;
    // 100,000 words reach beyond 32768.
    QTest::newRow("100,000 words") << 100000 << 120;
}

void TestGameWindow::draws_reachAllOfALargeBank()
{
    QFETCH(int, wordcount);
    QFETCH(int, draws);
    TempWordBank bank;
    bank.fill(wordcount); // words 词1, 词2, ... with IDs 1, 2, ...
    RandomGenerator mirror;
    StandInClock mirrorClock;
    QList<int> drawn;
    QList<int> expected;
    QList<int> unseen;
    // IDs run from 1 with no gaps, so the ID and the position in ID order agree.
    for (int id = 1; id <= wordcount; ++id)
        unseen.append(id);
    QVERIFY(play([&](GameWindow *game) {
        QCOMPARE(gameState().wordcount, wordcount);
        for (int i = 0; i < draws; ++i) {
            // The first draw is the set-up's, so no press comes before it.
            if (i > 0) {
                clock.tick += 211;
                QTest::mouseClick(guessedButton(game), Qt::LeftButton);
            }
            // The mirror is reseeded from the tick in effect at each draw, the same way the game
            // is.
            mirrorClock.tick = clock.tick;
            mirror.reseed(mirrorClock);
            expected.append(unseen.takeAt(mirror.between(1, qint32(unseen.size())) - 1));
            const QString word = wordLabel(game)->text();
            QVERIFY2(word.startsWith(QStringLiteral("词")), qPrintable(word));
            // Strips the leading character; the number that remains is the word's ID.
            drawn.append(word.mid(1).toInt());
        }
    }));
    QCOMPARE(drawn, expected);
    // No word repeats: every draw stays below the bank's size.
    QCOMPARE(QSet<int>(drawn.begin(), drawn.end()).size(), draws);
    // The draws spread over the whole bank: each tenth of it comes up, and so
    // do the words past the reach of one 15-bit output.
    QSet<int> tenths;
    for (int index : drawn)
        tenths.insert((index - 1) * 10 / wordcount);
    QCOMPARE(tenths.size(), 10);
    // 32768 is 2^15, so words above it show that the draw is not limited to one 15-bit output.
    if (wordcount > 32768)
        QVERIFY(*std::max_element(drawn.begin(), drawn.end()) > 32768);
}

void TestGameWindow::emptyBank_showsItsMessageAndStartsNoCountdown()
{
    // A bank with no words.
    TempWordBank bank;
    RecordingShell recording;
    bool ran = false;
    // play() returns false: the game never showed and the body never ran.
    QVERIFY(!play([&](GameWindow *) { ran = true; }));
    QVERIFY(!ran);
    QCOMPARE(recording.messages.size(), 1);
    QCOMPARE(recording.messages[0].text, QStringLiteral("词库中还没有词语，请先在“管理词库”中添加！"));
    QCOMPARE(recording.messages[0].flags, 64);
    QCOMPARE(recording.messages[0].caption, QStringLiteral("提示"));
    // An empty bank does not end the program.
    QCOMPARE(recording.endRequests, 0);
    QCOMPARE(gameState().wordcount, 0);
    // The failed game left no window behind.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestGameWindow::missingFileAtSetUp_endsTheProgram()
{
    TempWordBank bank({QStringLiteral("大象")});
    // The file is gone before the game starts.
    bank.remove();
    RecordingShell recording;
    QVERIFY(!play([](GameWindow *) {}));
    QCOMPARE(recording.messages.size(), 1);
    QCOMPARE(recording.messages[0].text, QStringLiteral("数据库不存在"));
    QCOMPARE(recording.messages[0].flags, 0);
    QCOMPARE(recording.messages[0].caption, QStringLiteral("警告"));
    // A missing file ends the program, unlike an empty or unusable bank.
    QCOMPARE(recording.endRequests, 1);
}

void TestGameWindow::missingFileDuringTheGame_endsTheProgram()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    RecordingShell recording;
    QPointer<GameWindow> ended;
    QVERIFY(play([&](GameWindow *game) {
        QVERIFY(recording.messages.isEmpty());
        // The file goes mid-game, so the draw of the next press finds nothing.
        bank.remove();
        QTest::mouseClick(guessedButton(game), Qt::LeftButton);
        QVERIFY(game->destroyRequested());
        QVERIFY(!gameTimer(game)->isActive());
        // The label is cleared rather than keeping the previous word.
        QVERIFY(wordLabel(game)->text().isEmpty());
        ended = game;
    }));
    QCOMPARE(recording.messages.size(), 1);
    QCOMPARE(recording.messages[0].text, QStringLiteral("数据库不存在"));
    QCOMPARE(recording.messages[0].flags, 0);
    QCOMPARE(recording.messages[0].caption, QStringLiteral("警告"));
    QCOMPARE(recording.endRequests, 1);
    // The game was destroyed once control came back from play().
    QVERIFY(ended.isNull());
}

void TestGameWindow::unusableBankAtSetUp_showsWhyAndEndsTheGame_data()
{
    // Shares its rows with the during-the-game test: each row is a Spoil applied to the bank.
    addUnusableBankRows();
}

void TestGameWindow::unusableBankAtSetUp_showsWhyAndEndsTheGame()
{
    QFETCH(Spoil, spoil);
    TempWordBank bank({QStringLiteral("大象")});
    spoil(bank);
    // Snapshot taken after spoiling; opening the spoiled bank must leave standing(bank) the same.
    const QByteArray before = standing(bank);
    RecordingShell recording;
    QVERIFY(!play([](GameWindow *) {}));
    QCOMPARE(recording.messages.size(), 1);
    QVERIFY2(recording.messages[0].text.startsWith(QStringLiteral("词库无法打开：")),
             qPrintable(recording.messages[0].text));
    // Something must follow the prefix, namely the reason given.
    QVERIFY(recording.messages[0].text.size() > QStringLiteral("词库无法打开：").size());
    QCOMPARE(recording.messages[0].flags, 16);
    QCOMPARE(recording.messages[0].caption, QStringLiteral("提示"));
    // An unusable bank ends the game, not the program.
    QCOMPARE(recording.endRequests, 0);
    QCOMPARE(standing(bank), before);
}

void TestGameWindow::unusableBankDuringTheGame_showsWhyAndShowsNoStaleWord_data()
{
    addUnusableBankRows();
}

void TestGameWindow::unusableBankDuringTheGame_showsWhyAndShowsNoStaleWord()
{
    QFETCH(Spoil, spoil);
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    RecordingShell recording;
    QString wordWhenTold;
    QByteArray before;
    QVERIFY(play([&](GameWindow *game) {
        QVERIFY(!wordLabel(game)->text().isEmpty());
        spoil(bank);
        // Snapshot taken mid-game, right after spoiling and before the draw that meets it.
        before = standing(bank);
        QTest::mouseClick(passedButton(game), Qt::LeftButton);
        QVERIFY(game->destroyRequested());
        QVERIFY(!gameTimer(game)->isActive());
        wordWhenTold = wordLabel(game)->text();
    }));
    QCOMPARE(recording.messages.size(), 1);
    QVERIFY(recording.messages[0].text.startsWith(QStringLiteral("词库无法打开：")));
    QCOMPARE(recording.messages[0].flags, 16);
    QCOMPARE(recording.messages[0].caption, QStringLiteral("提示"));
    QCOMPARE(recording.endRequests, 0);
    QVERIFY(wordWhenTold.isEmpty());
    // The press was counted before its draw failed.
    QCOMPARE(gameState().answered, 1);
    QCOMPARE(standing(bank), before);
}

// Another copy of the program holds the bank while the next word is drawn:
// the game waits for it up to the busy time-out, then tells the player and
// ends instead of showing the previous word again.
void TestGameWindow::lockedBankAtADraw_isToldAfterTheWaitAndShowsNoStaleWord()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    const QList<TempWordBank::Row> rows = bank.rows();
    RecordingShell recording;
    // Shortens the busy wait to the same 300 that the measured wait is checked against.
    const ShortBusyTimeout shortWait(300);
    qint64 waited = 0;
    QString wordWhenTold;
    QVERIFY(play([&](GameWindow *game) {
        QVERIFY(!wordLabel(game)->text().isEmpty());
        // Held for the rest of the body; it ends as the lambda returns.
        BankLock lock(bank.path());
        // This local timer hides the member clock; the StandInClock is not touched here.
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(guessedButton(game), Qt::LeftButton);
        // The wall time the press took, busy wait included.
        waited = clock.elapsed();
        QVERIFY(game->destroyRequested());
        QVERIFY(!gameTimer(game)->isActive());
        wordWhenTold = wordLabel(game)->text();
    }));
    // The game gave up only after the whole busy time-out.
    QVERIFY2(waited >= 300, qPrintable(QString::number(waited)));
    QCOMPARE(recording.messages.size(), 1);
    QVERIFY2(recording.messages[0].text.startsWith(QStringLiteral("词库无法打开：")),
             qPrintable(recording.messages[0].text));
    QVERIFY2(recording.messages[0].text.endsWith(QStringLiteral("词库正被另一个程序使用，请稍后再试")),
             qPrintable(recording.messages[0].text));
    QCOMPARE(recording.messages[0].flags, 16);
    QCOMPARE(recording.endRequests, 0);
    QVERIFY(wordWhenTold.isEmpty());
    QCOMPARE(gameState().answered, 1);
    QCOMPARE(gameState().correct, 1);
    // The locked attempt changed no row.
    QCOMPARE(bank.rows(), rows);
}

// Another copy of the program deletes the word that the next draw picks:
// the game loads the bank's IDs again and shows a word that is still there.
void TestGameWindow::wordDeletedMeanwhile_isReplacedByAnotherWord()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫"), QStringLiteral("长颈鹿")});
    QStringList shown;
    QString deleted;
    QVERIFY(play([&](GameWindow *game) {
        // Stopped so that no real tick ends the round during the probing.
        gameTimer(game)->stop();
        // The next draw picks among the two words not shown yet, in ID order;
        // its clock is chosen so that it picks the first of them.
        QStringList unseen = bank.words();
        unseen.removeOne(wordLabel(game)->text());
        QCOMPARE(unseen.size(), 2);
        deleted = unseen.first();
        auto nextIndex = [&] {
            // The probing works on a copy, so the game's own generator is not moved by it.
            RandomGenerator probe = generator;
            probe.reseed(clock);
            return probe.between(1, 2);
        };
        // Moves the tick on one millisecond at a time until the next draw would pick the first
        // unseen word, the one about to be deleted.
        while (nextIndex() != 1)
            clock.tick += 1;
        // Deleted after the game loaded its IDs, so the draw meets an ID without a row.
        bank.exec(QStringLiteral("delete from ciyu where 词语 = '%1'").arg(deleted));
        QTest::mouseClick(guessedButton(game), Qt::LeftButton);
        QVERIFY(!game->destroyRequested());
        shown.append(wordLabel(game)->text());
        // After reloading, the game counts the two words left.
        QCOMPARE(gameState().wordcount, 2);
        QCOMPARE(gameState().answered, 1);
        for (int i = 0; i < 10; ++i) {
            clock.tick += 97;
            QTest::mouseClick(passedButton(game), Qt::LeftButton);
            shown.append(wordLabel(game)->text());
        }
    }));
    QVERIFY(!deleted.isEmpty());
    for (const QString &word : shown)
        QVERIFY2(word != deleted && bank.words().contains(word), qPrintable(word));
}

void TestGameWindow::lastWordsDeletedMeanwhile_endTheGameAsAnEmptyBank()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    RecordingShell recording;
    QString wordWhenTold;
    QVERIFY(play([&](GameWindow *game) {
        // Every row goes mid-game, so the next draw finds nothing.
        bank.exec(QStringLiteral("delete from ciyu"));
        QTest::mouseClick(passedButton(game), Qt::LeftButton);
        QVERIFY(game->destroyRequested());
        QVERIFY(!gameTimer(game)->isActive());
        wordWhenTold = wordLabel(game)->text();
    }));
    QCOMPARE(recording.messages.size(), 1);
    QCOMPARE(recording.messages[0].text, QStringLiteral("词库中还没有词语，请先在“管理词库”中添加！"));
    QCOMPARE(recording.messages[0].flags, 64);
    QCOMPARE(recording.messages[0].caption, QStringLiteral("提示"));
    QCOMPARE(recording.endRequests, 0);
    QVERIFY(wordWhenTold.isEmpty());
    // The count of words was reloaded and is now zero.
    QCOMPARE(gameState().wordcount, 0);
    QCOMPARE(gameState().answered, 1);
}

// A table whose IDs are no numbers (not one this program made) finds no row
// for any ID it draws: the game tells so and ends rather than showing an
// empty word or drawing for ever.
void TestGameWindow::unreadableIds_endTheGameInsteadOfShowingNothing()
{
    TempWordBank bank;
    // The table is rebuilt with text IDs such as 'a1'.
    bank.exec(QStringLiteral("drop table ciyu"));
    bank.exec(QStringLiteral("create table ciyu (ID text, 词语 text, 字数 text)"));
    bank.exec(QStringLiteral("insert into ciyu values ('a1', '大象', '2')"));
    RecordingShell recording;
    bool ran = false;
    // The set-up fails, so the body never runs.
    QVERIFY(!play([&](GameWindow *) { ran = true; }));
    QVERIFY(!ran);
    QCOMPARE(recording.messages.size(), 1);
    QCOMPARE(recording.messages[0].text, QStringLiteral("词库无法打开：词库中的词语无法读取"));
    QCOMPARE(recording.messages[0].flags, 16);
    QCOMPARE(recording.endRequests, 0);
}

void TestGameWindow::messages_showWithTheCountdownStopped_data()
{
    QTest::addColumn<bool>("atADraw");
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<QString>("message");
    // Each Spoil acts on the bank: removing the file, emptying the table or overwriting the file
    // with bytes that are no database.
    const Spoil remove = [](const TempWordBank &bank) { bank.remove(); };
    const Spoil empty = [](const TempWordBank &bank) { bank.exec(QStringLiteral("delete from ciyu")); };
    const Spoil noDatabase = [](const TempWordBank &bank) { bank.replaceWithBytes("not a database"); };
    const QString missing = QStringLiteral("数据库不存在");
    const QString emptyBank = QStringLiteral("词库中还没有词语，请先在“管理词库”中添加！");
    const QString unusable = QStringLiteral("词库无法打开：");
    QTest::newRow("missing at the set-up") << false << remove << missing;
    QTest::newRow("missing at a draw") << true << remove << missing;
    QTest::newRow("empty at the set-up") << false << empty << emptyBank;
    QTest::newRow("emptied before a draw") << true << empty << emptyBank;
    QTest::newRow("no database at the set-up") << false << noDatabase << unusable;
    QTest::newRow("no database at a draw") << true << noDatabase << unusable;
}

// While a message of the game shows, its countdown must not run on: the
// results would open over the message.
void TestGameWindow::messages_showWithTheCountdownStopped()
{
    QFETCH(bool, atADraw);
    QFETCH(Spoil, spoil);
    QFETCH(QString, message);
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    gameState().gameminutes = 0;
    CountdownWatchingShell watching;
    // Set-up rows spoil before the game starts, so the failure comes from the set-up.
    if (!atADraw)
        spoil(bank);
    // The result of play() is not checked: in set-up rows the game never shows.
    play([&](GameWindow *game) {
        // In set-up rows this body never runs; in draw rows this spoils the bank mid-game and the
        // click then meets it.
        spoil(bank);
        QTest::mouseClick(guessedButton(game), Qt::LeftButton);
    });
    QCOMPARE(watching.texts.size(), 1);
    QVERIFY2(watching.texts[0].startsWith(message), qPrintable(watching.texts[0]));
    // Exactly one message, and no game timer was active while it showed.
    QCOMPARE(watching.countdownRunning, QList<bool>({false}));
}

void TestGameWindow::earlyClose_leavesNoTimerAndShowsNoResults()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    // A 0-minute game would open its results at the very next tick.
    gameState().gameminutes = 0;
    QPointer<QTimer> timer;
    bool stoppedAtClose = false;
    int resultWindowsMade = 0;
    QVERIFY(play([&](GameWindow *game) {
        timer = gameTimer(game);
        QVERIFY(timer->isActive());
        // One answer before closing, so the kept counters can be checked.
        QTest::mouseClick(guessedButton(game), Qt::LeftButton);
        // Esc on the focused button closes the game.
        guessedButton(game)->setFocus();
        QTest::keyClick(guessedButton(game), Qt::Key_Escape);
        // Read right after the close, while the QPointer still holds the timer.
        stoppedAtClose = timer && !timer->isActive();
        // No results window was made as a child of the game.
        resultWindowsMade = game->findChildren<ResultWindow *>().size();
    }));
    QVERIFY(stoppedAtClose);
    // The timer went with the game.
    QVERIFY(timer.isNull());
    QCOMPARE(resultWindowsMade, 0);
    // The counters keep their values until the next game.
    QCOMPARE(gameState().answered, 1);
    QCOMPARE(gameState().correct, 1);
}

void TestGameWindow::newGame_resetsTheCountersAndTheCountdown()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    gameState().gameminutes = 1;
    QVERIFY(play([](GameWindow *game) {
        gameTimer(game)->stop();
        QTest::mouseClick(guessedButton(game), Qt::LeftButton);
        QTest::mouseClick(guessedButton(game), Qt::LeftButton);
        QTest::mouseClick(passedButton(game), Qt::LeftButton);
        // Worked: 55 of 60 seconds leave 5, which is at most 9, so the label shows.
        for (int i = 0; i < 55; ++i)
            game->tick();
        QVERIFY(countdownLabel(game)->isVisible());
        QCOMPARE(countdownLabel(game)->text(), QStringLiteral("5"));
    }));
    QCOMPARE(gameState().answered, 3);
    QCOMPARE(gameState().correct, 2);
    // Elapsed is 1 + 55.
    QCOMPARE(gameState().elapsed, 56);

    gameState().gameminutes = 2;
    QVERIFY(play([](GameWindow *game) {
        QCOMPARE(gameState().answered, 0);
        QCOMPARE(gameState().correct, 0);
        QCOMPARE(gameState().elapsed, 1);
        // 2 minutes show 120 again, and the label is hidden again.
        QCOMPARE(countdownLabel(game)->text(), QStringLiteral("120"));
        QVERIFY(countdownLabel(game)->isHidden());
        QVERIFY(gameTimer(game)->isActive());
    }));
}

void TestGameWindow::longWords_fitTheLabelOnOneLine_data()
{
    QTest::addColumn<QString>("word");
    // Two and four characters keep the full 200 pixels; longer words shrink.
    QTest::addColumn<bool>("keeps200");
    QTest::newRow("4 characters") << QStringLiteral("画蛇添足") << true;
    QTest::newRow("2 characters") << QStringLiteral("大象") << true;
    QTest::newRow("8 characters") << QStringLiteral("八仙过海各显神通") << false;
    QTest::newRow("a long phrase") << QStringLiteral("不管三七二十一先吃了再说吧") << false;
}

void TestGameWindow::longWords_fitTheLabelOnOneLine()
{
    QFETCH(QString, word);
    QFETCH(bool, keeps200);
    TempWordBank bank({word});
    QVERIFY(play([&](GameWindow *game) {
        QLabel *label = wordLabel(game);
        QCOMPARE(label->text(), word);
        const int width = label->contentsRect().width();
        QFont font = label->font();
        // The word's advance at the chosen size fits the label's contents width.
        QVERIFY(QFontMetrics(font).horizontalAdvance(word) <= width);
        if (keeps200) {
            QCOMPARE(font.pixelSize(), 200);
        } else {
            QVERIFY(font.pixelSize() < 200);
            // Shrunk just enough: one pixel more and it would not fit.
            font.setPixelSize(font.pixelSize() + 1);
            QVERIFY(QFontMetrics(font).horizontalAdvance(word) > width);
        }
        QVERIFY(label->font().bold());
        // The shrinking keeps the first family.
        QCOMPARE(label->font().families().value(0), QStringLiteral("黑体"));
    }));
}

void TestGameWindow::markupWords_showAsTypedAndFit_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("bold tags") << QStringLiteral("<b>猫</b>");
    QTest::newRow("an entity") << QStringLiteral("a&lt;b");
    QTest::newRow("a local picture") << QStringLiteral("<img src=\"blue.png\">");
    QTest::newRow("a line break tag") << QStringLiteral("<br>狗<br>");
}

// A word typed in the manager is shown character for character: no markup
// is rendered, no entity decoded and no picture of this machine loaded.
void TestGameWindow::markupWords_showAsTypedAndFit()
{
    QFETCH(QString, word);
    TempWordBank bank({word});
    QImage blue(64, 64, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // Saved in the bank's folder, where a relative src would find it if markup were rendered.
    QVERIFY(blue.save(QDir(bank.folder()).filePath(QStringLiteral("blue.png"))));
    QVERIFY(play([&](GameWindow *game) {
        QLabel *label = wordLabel(game);
        QCOMPARE(label->text(), word);
        // Plain text, so tags and entities stay characters.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // The size is chosen for the characters as they are drawn.
        const int width = label->contentsRect().width();
        QFont font = label->font();
        QVERIFY(QFontMetrics(font).horizontalAdvance(word) <= width);
        if (font.pixelSize() < 200) {
            font.setPixelSize(font.pixelSize() + 1);
            QVERIFY(QFontMetrics(font).horizontalAdvance(word) > width);
        }
        // What is drawn spans the whole word, and none of it is the picture.
        const QImage shot = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // left starts past the right edge and right before the left one; with no dark pixel, drawn
        // comes out as 1 minus the width and fails the check below.
        int left = shot.width();
        int right = -1;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor colour = shot.pixelColor(x, y);
                QVERIFY2(colour != QColor(Qt::blue), "the picture was loaded");
                // Gray below 128 counts as ink: the text is black on white.
                if (qGray(colour.rgb()) < 128) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
            }
        }
        const int drawn = right - left + 1;
        const int advance = QFontMetrics(label->font()).horizontalAdvance(word);
        // At least 80% of the advance must be inked: for an advance of 700, at least 560 pixels.
        QVERIFY2(drawn >= advance * 8 / 10,
                 qPrintable(QStringLiteral("drawn %1 of %2 pixels").arg(drawn).arg(advance)));
    }));
}

// Creates the QApplication and runs the slots in declared order, each data row as its own run.
QTEST_MAIN(TestGameWindow)
#include "tst_gamewindow.moc"
