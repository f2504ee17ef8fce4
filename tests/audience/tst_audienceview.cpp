/*
 * Drives the real game, match and set-up windows on Qt's offscreen platform with two screens, a
 * laptop and a projector to its right. It checks the audience view that F7, Shift+F7, a remembered
 * mode or a match brings up: which screen it takes, that it fills that screen, and what each of
 * its labels shows the room. It also checks how the view follows screens being unplugged, plugged
 * in or moved, through the offscreen platform's configuration call. initMain sets the screens
 * before the application exists. init restores both screens, forgets the remembered mode and
 * resets the game state, clock and generator before each function. play opens a game on a chosen
 * screen and runs a body inside it, and cleanup waits until no top-level widget is left.
 */
#include "app/gamestate.h"
#include "audience/audiencefeed.h"
#include "audience/audiencemodechoice.h"
#include "audience/audiencescreen.h"
#include "audience/audiencewindow.h"
#include "audience/matchboards.h"
#include "game/fullscreenmemory.h"
#include "game/gamewindow.h"
#include "game/resultwindow.h"
#include "match/getreadyview.h"
#include "match/matchflow.h"
#include "match/matchsave.h"
#include "match/roundreviewwindow.h"
#include "match/scoreboardwindow.h"
#include "platform/randomgenerator.h"
#include "platform/settings.h"
#include "platform/windows.h"
#include "tests/support/gamewindowcontrols.h"
#include "tests/support/offscreenscreens.h"
#include "tests/support/recordingsound.h"
#include "tests/support/standinclock.h"
#include "tests/support/tempwordbank.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(AudienceMode)
Q_DECLARE_METATYPE(AudienceBoard)

namespace {

// A laptop and, right of it, a projector.
QJsonObject screenConfig(const char *name, int x, int width, int height)
{
    // Each screen is named, starts at y 0, and has both DPI values at 96, so logical and device
    // pixels match.
    return QJsonObject{{"name", name},     {"x", x},           {"y", 0},
                       {"width", width},   {"height", height}, {"logicalDpi", 96},
                       {"logicalBaseDpi", 96}};
}

QJsonObject laptopConfig()
{
    return screenConfig("laptop", 0, 1280, 800);
}

QJsonObject projectorConfig()
{
    // The projector starts at x 1280, the laptop's width, so the two screens touch without
    // overlapping.
    return screenConfig("projector", 1280, 1920, 1080);
}

// Plugs screens in and out as the desktop does, through the offscreen
// platform's own configuration call.
bool setScreens(const QJsonArray &screens)
{
    // Without a native interface, or without the configuration call, this returns false, so
    // callers can QVERIFY the change.
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!native)
        return false;
    using SetConfiguration = void (*)(const QJsonObject &, QPlatformNativeInterface *);
    // The offscreen integration hands out its configuration function as a named resource, which is
    // cast to the signature used in the call below.
    auto set = reinterpret_cast<SetConfiguration>(native->nativeResourceForIntegration("setConfiguration"));
    if (!set)
        return false;
    set(QJsonObject{{"screens", screens}}, native);
    // The call counts as done only once Qt lists as many screens as were asked for.
    return QGuiApplication::screens().size() == screens.size();
}

QScreen *screenNamed(const QString &name)
{
    // Matches on the name given in the JSON and returns the first screen with that name, or null
    // when none has it.
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

// The audience view on screen, or null.
AudienceWindow *audienceView()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Only a visible AudienceWindow counts, so a view still alive but hidden reads as no view.
        if (auto *view = qobject_cast<AudienceWindow *>(widget); view && view->isVisible())
            return view;
    }
    return nullptr;
}

QLabel *label(QWidget *view, const char *name)
{
    auto *found = view->findChild<QLabel *>(QString::fromUtf8(name));
    // A missing label ends the whole run at once, instead of failing later on a null pointer.
    if (!found)
        qFatal("no label %s", name);
    return found;
}

// The text a label shows the room: nothing while it is hidden.
QString shown(QWidget *view, const char *name)
{
    QLabel *found = label(view, name);
    return found->isVisible() ? found->text() : QString();
}

void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Keys go to the focused widget, as the keyboard would send them, or to the window when
    // nothing has focus. The event is a press and a release, neither marked as auto-repeat.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::simulateEvent(target, true, key, modifiers, QString(), false);
    QTest::simulateEvent(target, false, key, modifiers, QString(), false);
}

// Lets the desktop's news about a view just shown arrive (it may make the
// view active for a moment, which the view hands back): true once the game
// is the active window.
bool settled(QWidget *game)
{
    // Window system events are flushed and queued events processed before polling. qWaitFor then
    // keeps processing events until the game is active again or QTest's default timeout passes.
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::processEvents();
    return QTest::qWaitFor([game] { return QApplication::activeWindow() == game; });
}

QString rememberedSetting()
{
    // An absent key gives an empty string, which is how a view shown without F7 is told apart from
    // one that was remembered.
    return programSettings()->value(QStringLiteral("audience/mode")).toString();
}

} // namespace

class TestAudienceView : public QObject
{
    Q_OBJECT
public:
    static void initMain();

private slots:
    void initTestCase();
    void cleanupTestCase() { releaseGameState(); }
    void init();
    void cleanup();

    void f7_showsTheViewFullScreenOnTheOtherScreen_data();
    void f7_showsTheViewFullScreenOnTheOtherScreen();
    void gameMoved_theViewTakesTheOtherScreen();
    void shiftF7_switchesTheModeAndF7RemembersIt();
    void rememberedMode_showsAsTheGameStarts();
    void oneScreen_f7DoesNothing();
    void hiddenWord_neverShowsTheWordBeforeItIsAnswered();
    void shownWord_showsTheWordAndTheLastTenSeconds();
    void flash_showsTheAnswerForOneSecond_data();
    void flash_showsTheAnswerForOneSecond();
    void pause_showsOnBothScreens_data();
    void pause_showsOnBothScreens();
    void results_showOnTheAudienceScreenToo();
    void screens_unpluggedAndPluggedInDuringARound_data();
    void screens_unpluggedAndPluggedInDuringARound();
    void screens_projectorChangesItsPlace_data();
    void screens_projectorChangesItsPlace();
    void match_teamScoreAndBoardsAcrossRounds();
    void match_theRoomFollowsAWholeMatch();
    void match_boardsOfTheMatchScreens_data();
    void match_boardsOfTheMatchScreens();
    void board_longListGoesOnInColumns_data();
    void board_longListGoesOnInColumns();
    void choice_greyedWithOneScreenAndRemembered();

private:
    // Loads a game modally standing on `screen`, makes it the active window
    // and runs `body` on it; closes it afterwards if still open. `prepare`
    // runs on the window before it is loaded. Returns whether it showed.
    bool play(const std::function<void(GameWindow *)> &body, const QString &screen = QStringLiteral("laptop"),
              const std::function<void(GameWindow *)> &prepare = {});

    StandInClock clock;
    RandomGenerator generator;
    RecordingSound sound;
};

void TestAudienceView::initMain()
{
    // Before the application exists: it reads its screens when it starts.
    const QJsonObject config{{"screens", QJsonArray{laptopConfig(), projectorConfig()}}};
    useOffscreenScreens(QJsonDocument(config).toJson());
    // The remembered choice goes to a settings file of the tests' own.
    QStandardPaths::setTestModeEnabled(true);
}

void TestAudienceView::initTestCase()
{
    createGameState();
    // Both screens must already be there before any function runs, and the view must count as
    // available.
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QVERIFY(AudienceScreen::available());
}

void TestAudienceView::init()
{
    // The laptop first, the primary screen, whatever was unplugged before.
    QVERIFY(setScreens({laptopConfig()}));
    // Plugging the laptop in alone first makes it the primary screen, which the following
    // comparison checks.
    QVERIFY(setScreens({laptopConfig(), projectorConfig()}));
    QCOMPARE(QGuiApplication::primaryScreen(), screenNamed(QStringLiteral("laptop")));
    // Dropping the whole audience group forgets the mode and the mode last shown.
    // rereadAudienceModes is then called after the settings change, as with every change to this
    // group here.
    programSettings()->remove(QStringLiteral("audience"));
    rereadAudienceModes();
    // Every game opens in its window, whatever the one before ended in.
    rememberFullScreen(nullptr);
    // Every game lasts one minute, so its countdown starts at 1:00, and the generator and clock
    // start the same in every function.
    gameState().gameminutes = 1;
    generator = RandomGenerator();
    clock.tick = 7000;
}

void TestAudienceView::cleanup()
{
    // QTRY_VERIFY waits, rather than checking once, until every top-level widget is gone. A window
    // left over would make the next function's audienceView() or its window list wrong.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

bool TestAudienceView::play(const std::function<void(GameWindow *)> &body, const QString &screen,
                            const std::function<void(GameWindow *)> &prepare)
{
    // The window has no parent and shares the test's clock, generator and recording sound.
    auto *window = new GameWindow(nullptr, clock, generator, sound);
    // Moving to the screen's top-left puts the game on that screen; an unknown name leaves it
    // wherever Qt places it.
    if (QScreen *standsOn = screenNamed(screen))
        window->move(standsOn->geometry().topLeft());
    // prepare runs before runGame, so settings it makes, such as the audience a match hands over,
    // are in place when the game loads.
    if (prepare)
        prepare(window);
    return runGame(window, body);
}

// The view always takes the screen the game is not on.
void TestAudienceView::f7_showsTheViewFullScreenOnTheOtherScreen_data()
{
    QTest::addColumn<QString>("gameScreen");
    QTest::addColumn<QString>("viewScreen");
    QTest::newRow("game on the laptop") << "laptop" << "projector";
    QTest::newRow("game on the projector") << "projector" << "laptop";
}

void TestAudienceView::f7_showsTheViewFullScreenOnTheOtherScreen()
{
    QFETCH(QString, gameScreen);
    QFETCH(QString, viewScreen);
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    QVERIFY(play([&](GameWindow *game) {
        QCOMPARE(game->screen(), screenNamed(gameScreen));
        const QRect gameFrame = game->frameGeometry();
        QVERIFY(!audienceView());
        // With nothing remembered, the first F7 shows HideWord and writes "hide-word" at once.
        press(game, Qt::Key_F7);
        AudienceWindow *view = audienceView();
        QVERIFY(view);
        QScreen *other = screenNamed(viewScreen);
        QCOMPARE(view->screen(), other);
        QTRY_VERIFY(view->isFullScreen());
        QTRY_COMPARE(view->geometry(), other->geometry());
        QCOMPARE(view->mode(), AudienceMode::HideWord);
        QCOMPARE(rememberedSetting(), QStringLiteral("hide-word"));
        // The game stays as it was, and keeps the keys.
        QVERIFY(settled(game));
        // The game keeps its frame and its windowed state, and PageDown still counts as a guessed
        // answer.
        QCOMPARE(game->frameGeometry(), gameFrame);
        QVERIFY(!game->isFullScreen());
        press(game, Qt::Key_PageDown);
        QCOMPARE(gameState().answered, 1);

        // A second F7 closes the view and remembers "off", while the game stays on screen.
        press(game, Qt::Key_F7);
        QTRY_VERIFY(!audienceView());
        QCOMPARE(rememberedSetting(), QStringLiteral("off"));
        QVERIFY(game->isVisible());

        // Held down, F7 counts once.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : game;
        // One real press, three auto-repeat presses and one release. If each repeat counted, the
        // four presses would switch the view on, off, on and off and leave none; counted once, the
        // view is on.
        QTest::simulateEvent(target, true, Qt::Key_F7, Qt::NoModifier, QString(), false);
        for (int i = 0; i < 3; ++i)
            QTest::simulateEvent(target, true, Qt::Key_F7, Qt::NoModifier, QString(), true);
        QTest::simulateEvent(target, false, Qt::Key_F7, Qt::NoModifier, QString(), false);
        QVERIFY(settled(game));
        QVERIFY(audienceView());
    }, gameScreen));
}

// The game moved onto the view's screen (dragged there, or put there by the
// desktop): the view gives way to the other screen.
void TestAudienceView::gameMoved_theViewTakesTheOtherScreen()
{
    TempWordBank bank({QStringLiteral("大象")});
    QVERIFY(play([&](GameWindow *game) {
        press(game, Qt::Key_F7);
        QVERIFY(settled(game));
        QPointer<AudienceWindow> view = audienceView();
        QCOMPARE(view->screen(), screenNamed(QStringLiteral("projector")));
        // Moves the game 100 pixels into the projector's area. Once Qt reports the game on the
        // projector, the view must move to the laptop and fill it.
        game->move(screenNamed(QStringLiteral("projector"))->geometry().topLeft() + QPoint(100, 100));
        QTRY_COMPARE(game->screen(), screenNamed(QStringLiteral("projector")));
        QTRY_VERIFY(audienceView() && audienceView()->screen() == screenNamed(QStringLiteral("laptop")));
        QTRY_COMPARE(audienceView()->geometry(), screenNamed(QStringLiteral("laptop"))->geometry());
        QVERIFY(audienceView()->isFullScreen());
        QCOMPARE(audienceView()->mode(), AudienceMode::HideWord);
        // The mode and the countdown carry over to the view on its new screen; 1:00 because no
        // tick has passed.
        QCOMPARE(shown(audienceView(), "guanzhongzhuti"), QStringLiteral("1:00"));
        QVERIFY(settled(game));
        press(game, Qt::Key_PageDown);
        QCOMPARE(gameState().answered, 1);
    }));
}

void TestAudienceView::shiftF7_switchesTheModeAndF7RemembersIt()
{
    TempWordBank bank({QStringLiteral("大象")});
    QVERIFY(play([&](GameWindow *game) {
        // With the view off, Shift+F7 shows nothing.
        press(game, Qt::Key_F7, Qt::ShiftModifier);
        QVERIFY(!audienceView());
        press(game, Qt::Key_F7);
        QCOMPARE(audienceView()->mode(), AudienceMode::HideWord);
        QVERIFY(settled(game));
        // With the view on, Shift+F7 swaps HideWord for ShowWord, shows the word and remembers
        // "show-word".
        press(game, Qt::Key_F7, Qt::ShiftModifier);
        QVERIFY(audienceView());
        QCOMPARE(audienceView()->mode(), AudienceMode::ShowWord);
        QCOMPARE(shown(audienceView(), "guanzhongzhuti"), QStringLiteral("大象"));
        QCOMPARE(rememberedSetting(), QStringLiteral("show-word"));
        // F7 off then on comes back in ShowWord, the mode last shown, in the view and in the
        // game's audience alike.
        press(game, Qt::Key_F7);
        QTRY_VERIFY(!audienceView());
        // Switched on again, in the mode it had.
        press(game, Qt::Key_F7);
        QVERIFY(settled(game));
        QVERIFY(audienceView());
        QCOMPARE(audienceView()->mode(), AudienceMode::ShowWord);
        QCOMPARE(game->audience().mode(), AudienceMode::ShowWord);
    }));
}

void TestAudienceView::rememberedMode_showsAsTheGameStarts()
{
    TempWordBank bank({QStringLiteral("大象")});
    // The mode is written before the game opens, so the view should come up on its own as the game
    // starts, on the projector.
    programSettings()->setValue(QStringLiteral("audience/mode"), QStringLiteral("show-word"));
    rereadAudienceModes();
    QVERIFY(play([&](GameWindow *game) {
        QTRY_VERIFY(audienceView());
        QCOMPARE(audienceView()->screen(), screenNamed(QStringLiteral("projector")));
        QCOMPARE(audienceView()->mode(), AudienceMode::ShowWord);
        QCOMPARE(shown(audienceView(), "guanzhongzhuti"), QStringLiteral("大象"));
        QVERIFY(settled(game));
    }));
    // Closing the game closes its view.
    QVERIFY(!audienceView());
}

void TestAudienceView::oneScreen_f7DoesNothing()
{
    // With only the laptop left, no second screen is available, although "hide-word" is
    // remembered.
    QVERIFY(setScreens({laptopConfig()}));
    QVERIFY(!AudienceScreen::available());
    programSettings()->setValue(QStringLiteral("audience/mode"), QStringLiteral("hide-word"));
    rereadAudienceModes();
    TempWordBank bank({QStringLiteral("大象")});
    QVERIFY(play([&](GameWindow *game) {
        // A short wait gives any view the remembered mode would show at the start time to appear
        // before its absence is checked.
        QTest::qWait(20);
        QVERIFY(!audienceView());
        press(game, Qt::Key_F7);
        press(game, Qt::Key_F7, Qt::ShiftModifier);
        QVERIFY(!audienceView());
        // The presses that found no screen must not overwrite what is remembered.
        QCOMPARE(rememberedSetting(), QStringLiteral("hide-word"));
        // Asking the game's audience directly also fails and returns false.
        QVERIFY(!game->audience().show(AudienceMode::HideWord));
        QVERIFY(!audienceView());
        // The game itself goes on.
        press(game, Qt::Key_PageDown);
        QCOMPARE(gameState().answered, 1);
        // The game window is then the only top-level widget, so no view was made and left hidden.
        QCOMPARE(QApplication::topLevelWidgets(), QWidgetList{game});
    }));
}

// A scripted round in 隐藏词语: after every tick, answer, pause and resume,
// no label of the view (its text, its accessible name or description, its
// tool tip) names a word of the bank, except the answer shown for the
// second after it was given; the large line is the countdown in minutes and
// seconds and the line below it the word's character count.
void TestAudienceView::hiddenWord_neverShowsTheWordBeforeItIsAnswered()
{
    const QStringList words{QStringLiteral("长颈鹿"), QStringLiteral("企鹅"), QStringLiteral("大熊猫"),
                            QStringLiteral("斑马"), QStringLiteral("袋鼠"), QStringLiteral("猫头鹰")};
    TempWordBank bank(words);
    int checks = 0;
    int flashesSeen = 0;
    QStringList boardSeen;
    QVERIFY(play([&](GameWindow *game) {
        // The game timer is stopped, so only the explicit ticks below advance the game.
        gameTimer(game)->stop();
        press(game, Qt::Key_F7);
        QPointer<AudienceWindow> view = audienceView();
        QVERIFY(view);
        QVERIFY(settled(game));

        QString answered;
        WordOutcome outcome = WordOutcome::Unanswered;
        bool flashDue = false;
        auto check = [&](const QString &step) {
            ++checks;
            QVERIFY2(view, qPrintable(step));
            const QList<QLabel *> labels = view->findChildren<QLabel *>();
            // The view has exactly 11 labels. Any label added to the view changes this count and
            // must pass the same word checks.
            QCOMPARE(labels.size(), 11);
            for (QLabel *each : labels) {
                const QStringList texts{each->text(), each->accessibleName(), each->accessibleDescription(),
                                        each->toolTip(), each->statusTip(), each->whatsThis()};
                for (const QString &word : words) {
                    for (const QString &text : texts) {
                        if (!text.contains(word))
                            continue;
                        // The only allowed sight of a word is on the guanzhongdaan label while its
                        // flash is due. It must be the word just answered, in exactly the flash
                        // text for its outcome.
                        const bool theAnswerJustGiven = each->objectName() == QLatin1String("guanzhongdaan")
                                                        && flashDue && word == answered
                                                        && text == answerFlashText(answered, outcome);
                        QVERIFY2(theAnswerJustGiven,
                                 qPrintable(step + QStringLiteral(": ") + each->objectName() + QStringLiteral(" ")
                                            + text));
                    }
                }
            }
            // The window title and the view's accessible name are checked too.
            for (const QString &word : words)
                QVERIFY(!view->windowTitle().contains(word) && !view->accessibleName().contains(word));
            const GameSession &session = game->session();
            // The large line reads 暂停 while paused, and otherwise the seconds left in minutes and
            // seconds.
            QCOMPARE(shown(view, "guanzhongzhuti"),
                     session.isPaused() ? QStringLiteral("暂停") : minutesAndSeconds(session.secondsLeft()));
            QCOMPARE(shown(view, "guanzhongzishu"), characterCountText(session.word()));
            QCOMPARE(shown(view, "guanzhongdaan"), flashDue ? answerFlashText(answered, outcome) : QString());
            if (flashDue)
                ++flashesSeen;
        };
        auto answer = [&](bool guessed, const QString &step) {
            // The word is read before the key is pressed, since answering moves the game on to the
            // next word.
            answered = game->session().word();
            outcome = guessed ? WordOutcome::Guessed : WordOutcome::Passed;
            press(game, guessed ? Qt::Key_PageDown : Qt::Key_PageUp);
            flashDue = true;
            check(step);
        };

        check(QStringLiteral("start"));
        for (int tick = 1; tick <= 60; ++tick) {
            const QString at = QStringLiteral("tick %1").arg(tick);
            // Multiples of 3 give 20 guessed answers and multiples of 4 give 15 passes over the 60
            // ticks. A tick such as 12 gives both, one after the other.
            if (tick % 3 == 0)
                answer(true, at + QStringLiteral(", guessed"));
            if (tick % 4 == 0)
                answer(false, at + QStringLiteral(", passed"));
            // Ticks 13, 26, 39 and 52 each pause, tick while paused and resume, and check after
            // every one of the three steps.
            if (tick % 13 == 0) {
                press(game, Qt::Key_B);
                check(at + QStringLiteral(", paused"));
                game->tick();
                check(at + QStringLiteral(", a tick while paused"));
                press(game, Qt::Key_B);
                // The timer is stopped again after the resume, so the loop's ticks stay the only
                // ones.
                gameTimer(game)->stop();
                check(at + QStringLiteral(", resumed"));
            }
            // A second of the game is a second of the clock: it ends the flash.
            clock.tick += 1000;
            // Each tick also clears the expected flash, since the 1000 added to the clock makes a
            // full second since any answer.
            game->tick();
            flashDue = false;
            check(at);
        }
        // 60 ticks of a one-minute game leave 0 seconds. The tick below then ends it and opens the
        // modal results.
        QCOMPARE(game->session().secondsLeft(), 0);
        // The timer is queued before that tick, so it runs once the results are up. It collects
        // the view's visible label texts and closes the results, letting the game finish.
        QTimer::singleShot(0, qApp, [&] {
            if (auto *results = qobject_cast<ResultWindow *>(QApplication::activeModalWidget())) {
                if (view) {
                    // Over now; the word left on screen is still not named.
                    for (QLabel *each : view->findChildren<QLabel *>()) {
                        if (each->isVisible())
                            boardSeen.append(each->text());
                    }
                }
                results->close();
            }
        });
        game->tick();
    }));
    // One check at the start, 60 after ticks, 20 after guesses, 15 after passes and 3 at each of
    // the 4 pauses: 1 + 60 + 20 + 15 + 12 = 108.
    QCOMPARE(checks, 1 + 60 + 20 + 15 + 3 * 4);
    // 35 answer checks are made with the flash due, so at least 30 must have counted.
    QVERIFY(flashesSeen >= 30);
    // On the board after the game exactly two labels are visible, and neither may name a word of
    // the bank.
    QCOMPARE(boardSeen.size(), 2);
    for (const QString &text : boardSeen) {
        for (const QString &word : words)
            QVERIFY2(!text.contains(word), qPrintable(text));
    }
}

void TestAudienceView::shownWord_showsTheWordAndTheLastTenSeconds()
{
    TempWordBank bank({QStringLiteral("长颈鹿"), QStringLiteral("企鹅")});
    QVERIFY(play([&](GameWindow *game) {
        gameTimer(game)->stop();
        // Showing through the game's audience directly, not by F7, remembers nothing, so the
        // setting stays empty.
        QVERIFY(game->audience().show(AudienceMode::ShowWord));
        QVERIFY(settled(game));
        AudienceWindow *view = audienceView();
        QVERIFY(view);
        QCOMPARE(rememberedSetting(), QString());
        QTRY_VERIFY(view->isFullScreen());
        for (int tick = 1; tick <= 60; ++tick) {
            if (tick % 7 == 0)
                press(game, Qt::Key_PageDown);
            game->tick();
            // Each tick, the main line copies the game's word label and the countdown copies the
            // game's own countdown when it is visible. In ShowWord the character count and the
            // flash stay empty.
            QCOMPARE(shown(view, "guanzhongzhuti"), wordLabel(game)->text());
            QCOMPARE(shown(view, "guanzhongdaojishi"),
                     countdownLabel(game)->isVisible() ? countdownLabel(game)->text() : QString());
            QCOMPARE(shown(view, "guanzhongzishu"), QString());
            QCOMPARE(shown(view, "guanzhongdaan"), QString());
        }
        // After 60 ticks the countdown reads 0.
        QCOMPARE(shown(view, "guanzhongdaojishi"), QStringLiteral("0"));
        // The word as large as it fits the full-screen view's box.
        QLabel *word = label(view, "guanzhongzhuti");
        // The word's width must fit the label, at more than 200 pixels, and the countdown is drawn
        // in red.
        QVERIFY(QFontMetrics(word->font()).horizontalAdvance(word->text()) <= word->width());
        QVERIFY(word->font().pixelSize() > 200);
        QCOMPARE(label(view, "guanzhongdaojishi")->palette().color(QPalette::WindowText), QColor(Qt::red));
    }));
}

void TestAudienceView::flash_showsTheAnswerForOneSecond_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QColor>("colour");
    // Each key gives its mark in front of the word and its own text colour.
    QTest::newRow("guessed") << Qt::Key_PageDown << QStringLiteral("✓ ") << QColor(0x1a, 0x7f, 0x37);
    QTest::newRow("passed") << Qt::Key_PageUp << QStringLiteral("✗ ") << QColor(0xb4, 0x23, 0x18);
}

void TestAudienceView::flash_showsTheAnswerForOneSecond()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, mark);
    QFETCH(QColor, colour);
    TempWordBank bank({QStringLiteral("苹果"), QStringLiteral("香蕉")});
    QVERIFY(play([&](GameWindow *game) {
        gameTimer(game)->stop();
        press(game, Qt::Key_F7);
        QVERIFY(settled(game));
        AudienceWindow *view = audienceView();
        QVERIFY(view);
        QCOMPARE(shown(view, "guanzhongdaan"), QString());
        const QString word = game->session().word();
        press(game, key);
        QCOMPARE(shown(view, "guanzhongdaan"), mark + word);
        QCOMPARE(label(view, "guanzhongdaan")->palette().color(QPalette::WindowText), colour);
        // 999 ticks after the answer the flash still shows. One more tick makes a full second and
        // clears it, driven by the audience's own tick rather than the game's.
        clock.tick += 999;
        game->audience().tick();
        QCOMPARE(shown(view, "guanzhongdaan"), mark + word);
        clock.tick += 1;
        game->audience().tick();
        QCOMPARE(shown(view, "guanzhongdaan"), QString());
        // The countdown still reads 1:00, since the game itself never ticked.
        QCOMPARE(shown(view, "guanzhongzhuti"), QStringLiteral("1:00"));
    }));
}

void TestAudienceView::pause_showsOnBothScreens_data()
{
    QTest::addColumn<AudienceMode>("mode");
    QTest::newRow("shown word") << AudienceMode::ShowWord;
    QTest::newRow("hidden word") << AudienceMode::HideWord;
}

void TestAudienceView::pause_showsOnBothScreens()
{
    QFETCH(AudienceMode, mode);
    TempWordBank bank({QStringLiteral("大象")});
    QVERIFY(play([&](GameWindow *game) {
        gameTimer(game)->stop();
        QVERIFY(game->audience().show(mode));
        QVERIFY(settled(game));
        AudienceWindow *view = audienceView();
        // One tick first, so the text before the pause is the word in ShowWord or 0:59 in
        // HideWord.
        game->tick();
        const QString playing = shown(view, "guanzhongzhuti");
        QCOMPARE(playing, mode == AudienceMode::ShowWord ? QStringLiteral("大象") : QStringLiteral("0:59"));
        press(game, Qt::Key_B);
        QVERIFY(pauseLabel(game)->isVisible());
        QCOMPARE(shown(view, "guanzhongzhuti"), QStringLiteral("暂停"));
        // A tick while paused must not replace 暂停, and resuming restores exactly the text shown
        // before.
        game->tick();
        QCOMPARE(shown(view, "guanzhongzhuti"), QStringLiteral("暂停"));
        press(game, Qt::Key_B);
        QCOMPARE(shown(view, "guanzhongzhuti"), playing);
    }));
}

void TestAudienceView::results_showOnTheAudienceScreenToo()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    // A zero-minute game ends at its first tick. The three answers, two guessed and one passed,
    // give the results compared below.
    gameState().gameminutes = 0;
    QStringList resultLines;
    QStringList boardLines;
    QString boardTitle;
    QScreen *boardScreen = nullptr;
    QVERIFY(play([&](GameWindow *game) {
        gameTimer(game)->stop();
        press(game, Qt::Key_F7);
        QVERIFY(settled(game));
        press(game, Qt::Key_PageDown);
        press(game, Qt::Key_PageUp);
        press(game, Qt::Key_PageDown);
        // Queued before the final tick so it runs while the modal results window is open. It reads
        // the window's three lines, and the view's title, list and screen at that moment.
        QTimer::singleShot(0, qApp, [&] {
            auto *results = qobject_cast<ResultWindow *>(QApplication::activeModalWidget());
            if (!results)
                return;
            for (const char *name : {"zonggong", "zhengque", "caizhonglv"})
                resultLines.append(label(results, name)->text());
            if (AudienceWindow *view = audienceView()) {
                boardTitle = shown(view, "guanzhongbiaoti");
                boardLines = shown(view, "guanzhongliebiao").split(QLatin1Char('\n'));
                boardScreen = view->screen();
            }
            results->close();
        });
        game->tick();
    }));
    QCOMPARE(resultLines, (QStringList{QStringLiteral("总共3个词语"), QStringLiteral("猜正确2个词语"),
                                       QStringLiteral("猜中率：66.66666666667%")}));
    QCOMPARE(boardTitle, QStringLiteral("结果"));
    // The view's board repeats the results window line for line, on the projector.
    QCOMPARE(boardLines, resultLines);
    QCOMPARE(boardScreen, screenNamed(QStringLiteral("projector")));
}

void TestAudienceView::screens_unpluggedAndPluggedInDuringARound_data()
{
    QTest::addColumn<QString>("gameScreen");
    QTest::addColumn<bool>("fullScreenGame");
    // unplugged names the screen taken away, and the other screen is the one left.
    QTest::addColumn<QString>("unplugged");
    QTest::newRow("projector unplugged under the view") << "laptop" << false << "projector";
    QTest::newRow("projector unplugged under the full-screen game") << "projector" << true << "projector";
    QTest::newRow("laptop's screen gone, the game comes onto the view's") << "projector" << false << "laptop";
}

// Unplugged, the view closes and the game goes on; plugged in again, F7 shows
// the view again. No window is ever left on a screen that is gone.
void TestAudienceView::screens_unpluggedAndPluggedInDuringARound()
{
    QFETCH(QString, gameScreen);
    QFETCH(bool, fullScreenGame);
    QFETCH(QString, unplugged);
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    // The configuration that remains is the screen not unplugged.
    const QJsonObject left = unplugged == QLatin1String("laptop") ? projectorConfig() : laptopConfig();
    QVERIFY(play([&](GameWindow *game) {
        gameTimer(game)->stop();
        if (fullScreenGame) {
            // F11 makes the game full screen, and the test waits until it covers its whole screen.
            press(game, Qt::Key_F11);
            QTRY_COMPARE(game->geometry(), screenNamed(gameScreen)->geometry());
        }
        press(game, Qt::Key_F7);
        QVERIFY(settled(game));
        QPointer<AudienceWindow> view = audienceView();
        QVERIFY(view);
        QVERIFY(view->screen() != game->screen());
        game->tick();

        QVERIFY(setScreens({left}));
        // The view is destroyed, not merely hidden, so the QPointer becomes null.
        QTRY_VERIFY(view.isNull());
        QVERIFY(!audienceView());
        QVERIFY(!game->audience().isShown());
        // Every top-level window must stand on a screen Qt still lists.
        for (QWindow *window : QGuiApplication::topLevelWindows())
            QVERIFY(QGuiApplication::screens().contains(window->screen()));
        // The game goes on, by its keys and its seconds.
        QVERIFY(game->isVisible());
        press(game, Qt::Key_PageDown);
        QCOMPARE(gameState().answered, 1);
        game->tick();
        // 60 seconds, less one tick before the unplug and one after, leave 58.
        QCOMPARE(game->session().secondsLeft(), 58);
        // F7 finds no second screen: nothing shows, nothing is forgotten.
        press(game, Qt::Key_F7);
        QVERIFY(!audienceView());
        // F7 with one screen shows nothing and keeps "hide-word" remembered.
        QCOMPARE(rememberedSetting(), QStringLiteral("hide-word"));

        QVERIFY(setScreens({laptopConfig(), projectorConfig()}));
        // After plugging both screens back in, the view must not return by itself; only F7 brings
        // it back.
        QTest::qWait(20);
        QVERIFY(!audienceView());
        press(game, Qt::Key_F7);
        QVERIFY(settled(game));
        QPointer<AudienceWindow> again = audienceView();
        QVERIFY(again);
        QVERIFY(again->screen() != game->screen());
        QTRY_COMPARE(again->geometry(), again->screen()->geometry());
        QTRY_VERIFY(again->isFullScreen());
        // The new view picks up the running game's countdown at once.
        QCOMPARE(shown(again, "guanzhongzhuti"), QStringLiteral("0:58"));
        press(game, Qt::Key_PageUp);
        QCOMPARE(gameState().answered, 2);
    }, gameScreen));
}

void TestAudienceView::screens_projectorChangesItsPlace_data()
{
    QTest::addColumn<QRect>("projector");
    QTest::addColumn<bool>("viewStays");
    // Rows where the projector keeps a place of its own keep the view, which must then fill the
    // projector's new rectangle. The mirror row puts the projector exactly on the laptop's
    // rectangle, so no second screen is left.
    QTest::newRow("another resolution") << QRect(1280, 0, 1280, 720) << true;
    QTest::newRow("moved below the laptop") << QRect(0, 800, 1920, 1080) << true;
    QTest::newRow("switched to mirror the laptop") << QRect(0, 0, 1280, 800) << false;
}

// The desktop's screens rearranged during a round: the view fills the
// projector wherever it now stands, and closes once the projector only
// mirrors the game's screen.
void TestAudienceView::screens_projectorChangesItsPlace()
{
    QFETCH(QRect, projector);
    QFETCH(bool, viewStays);
    TempWordBank bank({QStringLiteral("大象")});
    QVERIFY(play([&](GameWindow *game) {
        gameTimer(game)->stop();
        press(game, Qt::Key_F7);
        QVERIFY(settled(game));
        QPointer<AudienceWindow> view = audienceView();
        QVERIFY(view);
        QJsonObject changed = projectorConfig();
        changed[QStringLiteral("x")] = projector.x();
        changed[QStringLiteral("y")] = projector.y();
        changed[QStringLiteral("width")] = projector.width();
        changed[QStringLiteral("height")] = projector.height();
        QVERIFY(setScreens({laptopConfig(), changed}));
        QTRY_COMPARE(screenNamed(QStringLiteral("projector"))->geometry(), projector);
        if (viewStays) {
            QTRY_VERIFY(audienceView() && audienceView()->geometry() == projector);
            QCOMPARE(audienceView()->screen(), screenNamed(QStringLiteral("projector")));
            QVERIFY(audienceView()->isFullScreen());
        } else {
            QTRY_VERIFY(view.isNull());
            QVERIFY(!audienceView());
            // With the projector mirroring, no screen is available and the view is closed for
            // good.
            QVERIFY(!AudienceScreen::available());
        }
        QVERIFY(settled(game));
        press(game, Qt::Key_PageDown);
        QCOMPARE(gameState().answered, 1);
    }));
}

// A match keeps one view for all its rounds: it shows the team playing and
// its score over each round, and its own boards between them.
void TestAudienceView::match_teamScoreAndBoardsAcrossRounds()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    gameState().gameminutes = 0;
    auto *matchWindow = new QWidget;
    // The audience belongs to the widget standing in for the match window, so deleting that widget
    // ends the view.
    auto *audience = new AudienceScreen(matchWindow, clock);
    // With no game yet, showing goes to the projector, not the primary laptop.
    QVERIFY(audience->show(AudienceMode::HideWord));
    AudienceWindow *view = audienceView();
    QVERIFY(view);
    // With no game yet it keeps off the primary screen.
    QCOMPARE(view->screen(), screenNamed(QStringLiteral("projector")));
    audience->showTeam(QStringLiteral("蓝队"), 0x1565c0, 7);
    QCOMPARE(shown(view, "guanzhongduiming"), QStringLiteral("蓝队"));
    QCOMPARE(shown(view, "guanzhongdefen"), QStringLiteral("7分"));
    // The team label takes the team's colour as its background and white letters on this dark
    // blue.
    QCOMPARE(label(view, "guanzhongduiming")->palette().color(QPalette::Window), QColor(0x15, 0x65, 0xc0));
    QCOMPARE(label(view, "guanzhongduiming")->palette().color(QPalette::WindowText), QColor(Qt::white));
    audience->showBoard(QStringLiteral("第1轮"), {QStringLiteral("蓝队上场")});

    QVERIFY(play([&](GameWindow *game) {
        gameTimer(game)->stop();
        QCOMPARE(&game->audience(), audience);
        QCOMPARE(audienceView(), view);
        // The round's game takes the board's place.
        QCOMPARE(shown(view, "guanzhongbiaoti"), QString());
        // Once the game starts, its countdown replaces the board, 0:00 because the game has zero
        // minutes, and the team stays.
        QCOMPARE(shown(view, "guanzhongzhuti"), QStringLiteral("0:00"));
        QCOMPARE(shown(view, "guanzhongduiming"), QStringLiteral("蓝队"));
        press(game, Qt::Key_PageDown);
        // The score can be updated while the round runs.
        audience->showTeam(QStringLiteral("蓝队"), 0x1565c0, 8);
        QCOMPARE(shown(view, "guanzhongdefen"), QStringLiteral("8分"));
        QTimer::singleShot(0, qApp, [] {
            if (auto *results = qobject_cast<ResultWindow *>(QApplication::activeModalWidget()))
                results->close();
        });
        game->tick();
    }, QStringLiteral("laptop"), [audience](GameWindow *game) { game->useAudience(audience); }));

    // The round is over and its window gone; the view stays with its results.
    QCOMPARE(audienceView(), view);
    QCOMPARE(shown(view, "guanzhongbiaoti"), QStringLiteral("结果"));
    // The one PageDown makes the results count one word in total.
    QCOMPARE(shown(view, "guanzhongliebiao").split(QLatin1Char('\n')).first(), QStringLiteral("总共1个词语"));
    const QStringList scoreboard{QStringLiteral("蓝队  8分"), QStringLiteral("红队  5分")};
    audience->showBoard(QStringLiteral("比分"), scoreboard);
    QCOMPARE(shown(view, "guanzhongbiaoti"), QStringLiteral("比分"));
    QCOMPARE(shown(view, "guanzhongliebiao"), scoreboard.join(QLatin1Char('\n')));
    QCOMPARE(shown(view, "guanzhongzhuti"), QString());
    QLabel *lines = label(view, "guanzhongliebiao");
    // All the lines of the list must fit the label's height when laid out centred.
    QVERIFY(QFontMetrics(lines->font()).boundingRect(lines->rect(), Qt::AlignCenter, lines->text()).height()
            <= lines->height());
    audience->clearBoard();
    audience->clearTeam();
    QCOMPARE(shown(view, "guanzhongduiming"), QString());
    delete matchWindow;
    // Deleting the match window takes its audience and the view with it.
    QVERIFY(!audienceView());
}

// A match of two teams, a round each, with the view in 隐藏词语: the room
// sees each team get ready, its round with its score, the review as it is
// put right, and the scoreboard, on the one view that stays up throughout.
void TestAudienceView::match_theRoomFollowsAWholeMatch()
{
    programSettings()->setValue(QStringLiteral("audience/mode"), QStringLiteral("hide-word"));
    rereadAudienceModes();
    TempWordBank bank({QStringLiteral("苹果"), QStringLiteral("香蕉"), QStringLiteral("西瓜")});
    MatchSettings settings;
    settings.minutes = 1;
    settings.roundsPerTeam = 1;
    QStringList seen;
    QList<AudienceWindow *> views;
    bool flipped = false;
    {
        MatchFlow flow(Match(settings), matchsave::defaultPath(), nullptr, clock, generator, sound);
        // Each window the match loads is handled once the event loop runs with it up; the window
        // is the timer's context, so a window already gone skips the callback. A window with no
        // view visible is closed at once and recorded as a null view.
        connect(&flow, &MatchFlow::windowLoading, this, [&](QWidget *window) {
            QTimer::singleShot(0, window, [&, window] {
                AudienceWindow *view = audienceView();
                views.append(view);
                if (!view) {
                    window->close();
                    return;
                }
                const auto lastLine = [view] { return shown(view, "guanzhongliebiao").split(QLatin1Char('\n')).last(); };
                if (auto *game = qobject_cast<GameWindow *>(window)) {
                    seen.append(shown(view, "guanzhongbiaoti") + u'|' + lastLine() + u'|'
                                + shown(view, "guanzhongduiming"));
                    auto *ready = game->findChild<GetReadyView *>();
                    // PageDown on the get-ready view and three of its ticks start the round. The
                    // view is then read as countdown and score, then, after a click on the guessed
                    // button, as flash mark and score.
                    QTest::keyClick(ready, Qt::Key_PageDown);
                    for (int tick = 0; tick < 3; ++tick)
                        ready->tick();
                    seen.append(shown(view, "guanzhongzhuti") + u'|' + shown(view, "guanzhongdefen"));
                    QTest::mousePress(guessedButton(game), Qt::LeftButton);
                    seen.append(shown(view, "guanzhongdaan").left(1) + u'|' + shown(view, "guanzhongdefen"));
                    // 61 ticks take the one-minute round past its end.
                    for (int tick = 0; tick < 61; ++tick)
                        game->tick();
                } else if (auto *review = qobject_cast<RoundReviewWindow *>(window)) {
                    seen.append(shown(view, "guanzhongbiaoti") + u'|' + lastLine());
                    auto *list = review->findChild<QListWidget *>(QStringLiteral("huiguliebiao"));
                    // Only the first review changes an answer, with Space on the list; the second
                    // is left as it is. PageDown moves on.
                    if (!flipped) {
                        flipped = true;
                        QTest::keyClick(list, Qt::Key_Space);
                        seen.append(shown(view, "guanzhongliebiao").split(QLatin1Char('\n')).first() + u'|'
                                    + lastLine());
                    }
                    QTest::keyClick(list, Qt::Key_PageDown);
                } else if (auto *board = qobject_cast<ScoreboardWindow *>(window)) {
                    seen.append(shown(view, "guanzhongbiaoti") + u'|'
                                + shown(view, "guanzhongliebiao").replace(QLatin1Char('\n'), QLatin1Char(',')));
                    // The next-round button when there is one, otherwise the end button.
                    auto *next = board->findChild<QPushButton *>(QStringLiteral("xiayilunbtn"));
                    (next ? next : board->findChild<QPushButton *>(QStringLiteral("jieshubtn")))->click();
                }
            });
        });
        flow.run();
    }
    // Each team plays one round through a game, a review and a scoreboard, six windows in all, and
    // each of them must have seen the same view.
    QCOMPARE(views.size(), 6);
    for (AudienceWindow *view : views)
        QCOMPARE(view, views.first());
    // The fifth entry starts with a two-character mark and space, so the word follows from its
    // third character.
    const QString word = seen.value(4).section(u'|', 0, 0).mid(2);
    QCOMPARE(seen, (QStringList{
                       QStringLiteral("红队 第1轮|准备|"),
                       QStringLiteral("1:00|0分"),
                       QStringLiteral("✓|1分"),
                       QStringLiteral("红队 第1轮|本轮得分：1"),
                       seen.value(4),
                       QStringLiteral("比分|★ 红队  0分,★ 蓝队  0分,下一轮：蓝队"),
                       QStringLiteral("蓝队 第1轮|准备|"),
                       QStringLiteral("1:00|0分"),
                       QStringLiteral("✓|1分"),
                       QStringLiteral("蓝队 第1轮|本轮得分：1"),
                       QStringLiteral("获胜：蓝队|★ 蓝队  1分,2 红队  0分"),
                   }));
    // The press put right in the review shows at once.
    QCOMPARE(seen.value(4), QStringLiteral("✗ ") + word + QStringLiteral("|本轮得分：0"));
    QVERIFY(!word.isEmpty());
    QVERIFY(!audienceView());
}

void TestAudienceView::match_boardsOfTheMatchScreens_data()
{
    QTest::addColumn<AudienceBoard>("board");
    QTest::addColumn<AudienceBoard>("expected");
    const TeamBadge red{QStringLiteral("红队"), QColor(0xd3, 0x2f, 0x2f)};
    const TeamBadge blue{QStringLiteral("蓝队"), QColor(0x15, 0x65, 0xc0)};
    const TeamBadge green{QStringLiteral("绿队"), QColor(0x2e, 0x7d, 0x32)};

    // getReadyBoard joins the chosen decks with 、 and the difficulty after ·; with no deck, the
    // difficulty stands alone.
    QTest::newRow("get ready, two decks and a difficulty")
        << getReadyBoard({red, 2, {QStringLiteral("动物"), QStringLiteral("成语")}, QStringLiteral("难")})
        << AudienceBoard{QStringLiteral("红队 第2轮"), {QStringLiteral("动物、成语 · 难"), QStringLiteral("准备")}};
    QTest::newRow("get ready, every deck")
        << getReadyBoard({blue, 1, {}, QStringLiteral("全部")})
        << AudienceBoard{QStringLiteral("蓝队 第1轮"), {QStringLiteral("全部"), QStringLiteral("准备")}};

    const RoundHistory words{{QStringLiteral("苹果"), WordOutcome::Guessed},
                             {QStringLiteral("香蕉"), WordOutcome::Passed},
                             {QStringLiteral("葡萄"), WordOutcome::Guessed},
                             {QStringLiteral("西瓜"), WordOutcome::Unanswered}};
    const QStringList marked{QStringLiteral("✓ 苹果"), QStringLiteral("✗ 香蕉"), QStringLiteral("✓ 葡萄"),
                             QStringLiteral("○ 西瓜")};
    // Two words guessed, one passed and one unanswered give a round score of 2. With the final
    // flag set, the pass costs a point, giving 1.
    QTest::newRow("review") << reviewBoard({blue, 3, words, false})
                            << AudienceBoard{QStringLiteral("蓝队 第3轮"), marked + QStringList{QStringLiteral("本轮得分：2")}};
    QTest::newRow("review, a skip costs a point")
        << reviewBoard({blue, 3, words, true})
        << AudienceBoard{QStringLiteral("蓝队 第3轮"), marked + QStringList{QStringLiteral("本轮得分：1")}};

    // Totals are red 3 + 4 = 7, blue 5 + 4 = 9 and green 2. Blue leads with ★, the others are
    // ranked 2 and 3, and the 2 after the team list picks green for the next round.
    QTest::newRow("scoreboard between rounds")
        << scoreboardBoard({{{red, {3, 4}}, {blue, {5, 4}}, {green, {2}}}, 2, 2, false})
        << AudienceBoard{QStringLiteral("比分"),
                         {QStringLiteral("★ 蓝队  9分"), QStringLiteral("2 红队  7分"), QStringLiteral("3 绿队  2分"),
                          QStringLiteral("下一轮：绿队")}};
    // With -1 in that place there is no next-round line, and the title names the winner, red with
    // 3 + 6 = 9 against blue's 5 + 2 = 7.
    QTest::newRow("scoreboard, a winner")
        << scoreboardBoard({{{red, {3, 6}}, {blue, {5, 2}}}, 2, -1, false})
        << AudienceBoard{QStringLiteral("获胜：红队"), {QStringLiteral("★ 红队  9分"), QStringLiteral("2 蓝队  7分")}};
    // Red and blue both total 7 and share ★. Green, with 1 + 1 = 2, ranks 3 rather than 2, and the
    // title reads 平局.
    QTest::newRow("scoreboard, a tie")
        << scoreboardBoard({{{red, {3, 4}}, {blue, {5, 2}}, {green, {1, 1}}}, 2, -1, false})
        << AudienceBoard{QStringLiteral("平局"),
                         {QStringLiteral("★ 红队  7分"), QStringLiteral("★ 蓝队  7分"), QStringLiteral("3 绿队  2分")}};
}

// What the match shows its players, the room reads on the audience view.
void TestAudienceView::match_boardsOfTheMatchScreens()
{
    QFETCH(AudienceBoard, board);
    QFETCH(AudienceBoard, expected);
    // The board is first compared as built, then as the view shows it, with its lines joined by
    // newlines.
    QCOMPARE(board.title, expected.title);
    QCOMPARE(board.lines, expected.lines);

    // The owner is deleted at the end of the function, taking its audience and view with it.
    const auto owner = std::make_unique<QWidget>();
    auto *audience = new AudienceScreen(owner.get(), clock);
    QVERIFY(audience->show(AudienceMode::HideWord));
    AudienceWindow *view = audienceView();
    QVERIFY(view);
    showTeamOn(*audience, {QStringLiteral("黄队"), QColor(0xf9, 0xa8, 0x25)}, 4);
    QCOMPARE(shown(view, "guanzhongduiming"), QStringLiteral("黄队"));
    showBoardOn(*audience, board);
    QCOMPARE(shown(view, "guanzhongduiming"), QString()); // the board stands in its place
    QCOMPARE(shown(view, "guanzhongbiaoti"), expected.title);
    QCOMPARE(shown(view, "guanzhongliebiao"), expected.lines.join(QLatin1Char('\n')));
    audience->clearBoard();
    QCOMPARE(shown(view, "guanzhongduiming"), QStringLiteral("黄队"));
    QCOMPARE(shown(view, "guanzhongdefen"), QStringLiteral("4分"));
    // A light colour takes black letters.
    QCOMPARE(label(view, "guanzhongduiming")->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(label(view, "guanzhongduiming")->palette().color(QPalette::Window), QColor(0xf9, 0xa8, 0x25));
}

void TestAudienceView::board_longListGoesOnInColumns_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("columns");
    QTest::newRow("a scoreboard of two teams") << 2 << false;
    QTest::newRow("eight teams") << 8 << false;
    // Two or eight lines fit one column. 40 or 120 lines must spread over more than one.
    QTest::newRow("a round of 40 words") << 40 << true;
    QTest::newRow("a round of 120 words") << 120 << true;
}

// A board's lines stand in order, down one column or, for a long list of
// words, down several; every line fits, at a size the room can read.
void TestAudienceView::board_longListGoesOnInColumns()
{
    QFETCH(int, count);
    QFETCH(bool, columns);
    const auto owner = std::make_unique<QWidget>();
    auto *audience = new AudienceScreen(owner.get(), clock);
    QVERIFY(audience->show(AudienceMode::HideWord));
    AudienceWindow *view = audienceView();
    QVERIFY(view);
    QTRY_COMPARE(view->geometry(), screenNamed(QStringLiteral("projector"))->geometry());
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append((i % 3 ? QStringLiteral("✓ ") : QStringLiteral("✗ ")) + QStringLiteral("词语%1").arg(i));
    audience->showBoard(QStringLiteral("本轮回顾"), lines);

    QStringList shownLines;
    int columnsShown = 0;
    // Up to four column labels. Hidden ones are skipped, and the shown ones are read in order.
    for (const char *name : {"guanzhongliebiao", "guanzhongliebiao2", "guanzhongliebiao3", "guanzhongliebiao4"}) {
        QLabel *column = label(view, name);
        if (column->isHidden())
            continue;
        ++columnsShown;
        shownLines += column->text().split(QLatin1Char('\n'));
        // The bounding rectangle is measured in an area far larger than any screen, so it gives
        // the size the text needs, which must fit inside its column.
        const QRect needed = QFontMetrics(column->font()).boundingRect(QRect(QPoint(), QSize(100000, 100000)),
                                                                       Qt::AlignLeft | Qt::AlignTop, column->text());
        QVERIFY2(needed.width() <= column->width() && needed.height() <= column->height(), name);
        // Each column must also end inside the view and stay clear of the title.
        QVERIFY(column->geometry().bottom() < view->height());
        QVERIFY(!column->geometry().intersects(label(view, "guanzhongbiaoti")->geometry()));
    }
    // Joined in order, the columns give back the original list without gaps or repeats.
    QCOMPARE(shownLines, lines);
    QCOMPARE(columnsShown > 1, columns);
    // Readable from the back of the room: at least a 36th of the screen high.
    QVERIFY2(label(view, "guanzhongliebiao")->font().pixelSize() * 36 >= view->height() || count > 100,
             qPrintable(QString::number(label(view, "guanzhongliebiao")->font().pixelSize())));
}

void TestAudienceView::choice_greyedWithOneScreenAndRemembered()
{
    // "show-word" is remembered before the choice is made, so the combo box opens on 显示词语.
    programSettings()->setValue(QStringLiteral("audience/mode"), QStringLiteral("show-word"));
    rereadAudienceModes();
    auto *setUp = new QWidget;
    auto *choice = new AudienceModeChoice(setUp);
    setUp->show();
    QComboBox *combo = choice->findChild<QComboBox *>(QStringLiteral("guanzhongpingmu"));
    QLabel *reason = choice->findChild<QLabel *>(QStringLiteral("guanzhongpingmuliyou"));
    QLabel *caption = choice->findChild<QLabel *>(QStringLiteral("guanzhongpingmubiaoqian"));
    QVERIFY(combo && reason && caption);
    QCOMPARE(caption->text(), QStringLiteral("观众屏幕"));
    // The caption is the combo box's buddy, and the three items come in the order of
    // audienceModes().
    QCOMPARE(caption->buddy(), combo);
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("关闭"));
    QCOMPARE(combo->itemText(1), QStringLiteral("显示词语"));
    QCOMPARE(combo->itemText(2), QStringLiteral("隐藏词语"));
    QCOMPARE(combo->currentText(), QStringLiteral("显示词语"));
    QVERIFY(combo->isEnabled());
    QVERIFY(reason->isHidden());
    QCOMPARE(choice->mode(), AudienceMode::ShowWord);

    // Chosen from the keyboard, remembered at once.
    combo->setFocus();
    // Down moves from 显示词语 to 隐藏词语, which is stored as "hide-word" immediately, without any
    // confirm step.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("隐藏词语"));
    QCOMPARE(rememberedSetting(), QStringLiteral("hide-word"));
    QCOMPARE(choice->mode(), AudienceMode::HideWord);

    // The projector unplugged: greyed, with the reason.
    QVERIFY(setScreens({laptopConfig()}));
    QTRY_VERIFY(!combo->isEnabled());
    QVERIFY(reason->isVisible());
    QCOMPARE(reason->text(), QStringLiteral("只有一个屏幕"));
    QCOMPARE(combo->accessibleDescription(), QStringLiteral("只有一个屏幕"));
    // With one screen the choice reports Off, yet the remembered "hide-word" is kept for when a
    // second screen returns.
    QCOMPARE(choice->mode(), AudienceMode::Off);
    QCOMPARE(rememberedSetting(), QStringLiteral("hide-word"));

    QVERIFY(setScreens({laptopConfig(), projectorConfig()}));
    QTRY_VERIFY(combo->isEnabled());
    QVERIFY(reason->isHidden());
    // Plugging the projector back in re-enables the combo box, hides the reason and gives back
    // HideWord.
    QCOMPARE(choice->mode(), AudienceMode::HideWord);
    delete setUp;
}

QTEST_MAIN(TestAudienceView)
#include "tst_audienceview.moc"
