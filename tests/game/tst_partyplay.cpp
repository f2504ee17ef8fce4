#include "app/gamestate.h"
#include "game/fullscreenmemory.h"
#include "game/recap.h"
#include "game/recapgrid.h"
#include "game/recaplist.h"
#include "game/results.h"
#include "game/gamewindow.h"
#include "game/resultwindow.h"
#include "platform/programwindow.h"
#include "platform/qtshell.h"
#include "platform/randomgenerator.h"
#include "platform/windows.h"
#include "tests/support/gamewindowcontrols.h"
#include "tests/support/offscreenscreens.h"
#include "tests/support/recordingshell.h"
#include "tests/support/recordingsound.h"
#include "tests/support/standinclock.h"
#include "tests/support/tempwordbank.h"
#include "tests/support/uikeys.h"
#include "windows/main/mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The rooms the game is played in: a laptop's full-HD screen, a 4K
// projector and a screen with two device pixels to each pixel.
const char screensConfig[] = R"({ "screens": [
    { "name": "full-hd", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96 },
    { "name": "4k", "x": 1920, "y": 0, "width": 3840, "height": 2160, "logicalDpi": 96, "logicalBaseDpi": 96 },
    { "name": "dpr-2", "x": 5760, "y": 0, "width": 3840, "height": 2160, "logicalDpi": 192, "logicalBaseDpi": 96 }
] })";

// The box around the dark pixels of `image`.
QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

class TestPartyPlay : public QObject
{
    Q_OBJECT
public:
    static void initMain();

private slots:
    void initTestCase()
    {
        // The games read the program's settings (the audience view's mode):
        // never the player's own.
        QStandardPaths::setTestModeEnabled(true);
        createGameState();
    }
    void cleanupTestCase() { releaseGameState(); }
    void init();
    void cleanup();

    void keys_actAsTheirButtonsWhereverTheFocusIs_data();
    void keys_actAsTheirButtonsWhereverTheFocusIs();
    void keys_actOnThePressNeverOnTheRepeat();
    void pause_stopsTheCountdownAndHidesTheWord();
    void pause_everyFewTenthsStillMovesTheCountdown();
    void answers_doNothingWhilePaused();
    void fullScreen_fitsTheWordToTheScreen_data();
    void fullScreen_fitsTheWordToTheScreen();
    void fullScreen_escLeavesItBeforeClosingTheGame();
    void fullScreen_resultsAndMessagesShowOnItsScreen();
    void fullScreen_isKeptForTheNextGameOfTheRun();
    void results_fullScreenForTheRoom_data();
    void results_fullScreenForTheRoom();
    void mainWindow_f5StartsAGameAsItsLabelDoes();
    void mainWindow_keyboardStartFromAFreshStart_data();
    void mainWindow_keyboardStartFromAFreshStart();
    void sound_cuesOfAWholeGame_data();
    void sound_cuesOfAWholeGame();
    void sound_mKeySwitchesItOffAndOn();

private:
    // Loads a game modally on `screen`, makes it the active window and runs
    // `body` on it; closes it afterwards if still open. Returns whether it
    // showed.
    bool play(const std::function<void(GameWindow *)> &body, QScreen *screen = nullptr);

    StandInClock clock;
    RandomGenerator generator;
    RecordingSound sound; // one for the run, as the program's is
};

void TestPartyPlay::initMain()
{
    // Before the application exists: it reads its screens when it starts.
    useOffscreenScreens(screensConfig);
}

void TestPartyPlay::init()
{
    gameState().gameminutes = 1;
    generator = RandomGenerator();
    clock.tick = 7000;
    sound.cues.clear();
    sound.loadedFor.clear();
    sound.setMuted(false);
    // Every test starts from a run whose games ended in their window.
    rememberFullScreen(nullptr);
}

void TestPartyPlay::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

bool TestPartyPlay::play(const std::function<void(GameWindow *)> &body, QScreen *screen)
{
    auto *window = new GameWindow(nullptr, clock, generator, sound);
    // Shown where it stands, as a window dragged onto the projector is.
    if (screen)
        window->move(screen->geometry().topLeft());
    return runGame(window, body);
}

void TestPartyPlay::keys_actAsTheirButtonsWhereverTheFocusIs_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("effect");
    const QList<std::pair<Qt::Key, const char *>> keys{
        {Qt::Key_PageDown, "guessed"}, {Qt::Key_Right, "guessed"}, {Qt::Key_Down, "guessed"},
        {Qt::Key_PageUp, "passed"},    {Qt::Key_Left, "passed"},   {Qt::Key_Up, "passed"},
        {Qt::Key_B, "paused"},         {Qt::Key_Period, "paused"}, {Qt::Key_F11, "full screen"},
    };
    for (const auto &[key, effect] : keys) {
        for (const char *focus : {"zhengquebtn", "tiaoguobtn", ""}) {
            const QString row = QStringLiteral("%1, focus on %2")
                                    .arg(QKeySequence(key).toString(), *focus ? focus : "nothing");
            QTest::newRow(qPrintable(row)) << key << QString::fromLatin1(focus) << QString::fromLatin1(effect);
        }
    }
}

void TestPartyPlay::keys_actAsTheirButtonsWhereverTheFocusIs()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, focus);
    QFETCH(QString, effect);
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫"), QStringLiteral("长颈鹿")});
    QVERIFY(play([&](GameWindow *game) {
        if (focus.isEmpty()) {
            if (QApplication::focusWidget())
                QApplication::focusWidget()->clearFocus();
            QVERIFY(!QApplication::focusWidget());
        } else {
            game->findChild<QWidget *>(focus)->setFocus();
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        }
        click(game, key);
        const RoundHistory &history = game->session().history();
        if (effect == QLatin1String("guessed") || effect == QLatin1String("passed")) {
            const bool guessed = effect == QLatin1String("guessed");
            QCOMPARE(gameState().answered, 1);
            QCOMPARE(gameState().correct, guessed ? 1 : 0);
            QCOMPARE(history.size(), 2);
            QCOMPARE(history[0].outcome, guessed ? WordOutcome::Guessed : WordOutcome::Passed);
            QCOMPARE(wordLabel(game)->text(), history[1].word);
            return;
        }
        QCOMPARE(gameState().answered, 0);
        QCOMPARE(history.size(), 1);
        QCOMPARE(game->session().isPaused(), effect == QLatin1String("paused"));
        QCOMPARE(pauseLabel(game)->isVisible(), effect == QLatin1String("paused"));
        QCOMPARE(game->isFullScreen(), effect == QLatin1String("full screen"));
    }));
}

// A key held down acts once: the keyboard's repeats of it do nothing, for
// the answers, the pause and the way out of the full-screen view alike.
void TestPartyPlay::keys_actOnThePressNeverOnTheRepeat()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    QVERIFY(play([&](GameWindow *game) {
        press(game, Qt::Key_PageDown);
        for (int i = 0; i < 5; ++i)
            press(game, Qt::Key_PageDown, true);
        release(game, Qt::Key_PageDown);
        QCOMPARE(gameState().answered, 1);
        click(game, Qt::Key_PageUp);
        QCOMPARE(gameState().answered, 2);

        press(game, Qt::Key_B);
        press(game, Qt::Key_B, true);
        press(game, Qt::Key_B, true);
        release(game, Qt::Key_B);
        QVERIFY(game->session().isPaused());
        click(game, Qt::Key_B);
        QVERIFY(game->session().isRunning());

        click(game, Qt::Key_F11);
        QVERIFY(game->isFullScreen());
        press(game, Qt::Key_Escape);
        for (int i = 0; i < 5; ++i)
            press(game, Qt::Key_Escape, true);
        release(game, Qt::Key_Escape);
        QVERIFY(!game->isFullScreen());
        QVERIFY(game->isVisible());
        QCOMPARE(gameState().answered, 2);
    }));
}

void TestPartyPlay::pause_stopsTheCountdownAndHidesTheWord()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    QVERIFY(play([&](GameWindow *game) {
        gameTimer(game)->stop();
        for (int tick = 0; tick < 52; ++tick)
            game->tick();
        QCOMPARE(countdownLabel(game)->text(), QStringLiteral("8"));
        QVERIFY(countdownLabel(game)->isVisible());
        gameTimer(game)->start();
        const QString word = wordLabel(game)->text();

        // Paused 300 ms into the second: 700 ms of it are left, and the
        // resumed timer goes on with them.
        QElapsedTimer running;
        running.start();
        QTest::qWait(300);
        const int left = gameTimer(game)->remainingTime();
        const qint64 ran = running.elapsed();
        click(game, Qt::Key_B);
        QVERIFY(!gameTimer(game)->isActive());
        QVERIFY(wordLabel(game)->isHidden());
        QVERIFY(pauseLabel(game)->isVisible());
        QCOMPARE(pauseLabel(game)->text(), QStringLiteral("暂停"));
        QCOMPARE(pauseLabel(game)->geometry(), wordLabel(game)->geometry());
        QCOMPARE(pauseLabel(game)->font(), wordLabel(game)->font());
        for (int tick = 0; tick < 20; ++tick)
            game->tick();
        QCOMPARE(countdownLabel(game)->text(), QStringLiteral("8"));
        QCOMPARE(gameState().elapsed, 53);

        QTest::qWait(200);
        click(game, Qt::Key_Period);
        QVERIFY(gameTimer(game)->isActive());
        const int leftAfterResume = gameTimer(game)->remainingTime();
        QVERIFY2(leftAfterResume <= left && leftAfterResume >= left - 60 && leftAfterResume <= 1000 - ran + 20,
                 qPrintable(QStringLiteral("%1 ms left before the pause, %2 after it").arg(left).arg(leftAfterResume)));
        QVERIFY(wordLabel(game)->isVisible());
        QVERIFY(pauseLabel(game)->isHidden());
        QCOMPARE(wordLabel(game)->text(), word);
        // The rest of the second runs out, then whole seconds again.
        QTRY_COMPARE_WITH_TIMEOUT(countdownLabel(game)->text(), QStringLiteral("7"), left + 250);
        QCOMPARE(gameTimer(game)->interval(), 1000);
        QVERIFY(gameTimer(game)->isActive());
        gameTimer(game)->stop();
        QCOMPARE(gameState().elapsed, 54);
        game->tick();
        QCOMPARE(countdownLabel(game)->text(), QStringLiteral("6"));
    }));
}

// Pausing and resuming every 0.7 s (B pressed twice) keeps the seconds
// running: each pause goes on with the part of the second left.
void TestPartyPlay::pause_everyFewTenthsStillMovesTheCountdown()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    QVERIFY(play([&](GameWindow *game) {
        QCOMPARE(game->session().secondsLeft(), 60);
        QElapsedTimer running;
        running.start();
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(700);
            click(game, Qt::Key_B);
            QVERIFY(game->session().isPaused());
            click(game, Qt::Key_B);
            QVERIFY(game->session().isRunning());
        }
        // About 3.5 s ran: three whole seconds, give or take a slow machine.
        const int seconds = 60 - game->session().secondsLeft();
        QVERIFY2(seconds >= 2 && seconds <= running.elapsed() / 1000,
                 qPrintable(QStringLiteral("%1 s counted in %2 ms").arg(seconds).arg(running.elapsed())));
        QCOMPARE(gameState().answered, 0);
    }));
}

void TestPartyPlay::answers_doNothingWhilePaused()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    QVERIFY(play([&](GameWindow *game) {
        const QString word = wordLabel(game)->text();
        click(game, Qt::Key_B);
        for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Right, Qt::Key_Left})
            click(game, key);
        QTest::mouseClick(guessedButton(game), Qt::LeftButton);
        QTest::mouseClick(passedButton(game), Qt::LeftButton);
        QCOMPARE(gameState().answered, 0);
        QCOMPARE(game->session().history().size(), 1);
        click(game, Qt::Key_B);
        QCOMPARE(wordLabel(game)->text(), word);
        QTest::mouseClick(guessedButton(game), Qt::LeftButton);
        click(game, Qt::Key_PageUp);
        QCOMPARE(gameState().answered, 2);
        QCOMPARE(gameState().correct, 1);
    }));
}

void TestPartyPlay::fullScreen_fitsTheWordToTheScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("word");
    QTest::newRow("full HD, four characters") << "full-hd" << QStringLiteral("画蛇添足");
    QTest::newRow("full HD, a long phrase") << "full-hd" << QStringLiteral("不管三七二十一先吃了再说吧");
    QTest::newRow("4K, four characters") << "4k" << QStringLiteral("画蛇添足");
    QTest::newRow("device pixel ratio 2, four characters") << "dpr-2" << QStringLiteral("画蛇添足");
}

void TestPartyPlay::fullScreen_fitsTheWordToTheScreen()
{
    QFETCH(QString, screen);
    QFETCH(QString, word);
    TempWordBank bank({word});
    QScreen *projector = screenNamed(screen);
    QVERIFY(play([&](GameWindow *game) {
        QCOMPARE(game->screen(), projector);
        QLabel *label = wordLabel(game);
        const QRect windowedFrame = game->frameGeometry();
        const int windowedSize = label->font().pixelSize();

        click(game, Qt::Key_F11);
        QTRY_COMPARE(game->geometry(), projector->geometry());
        QVERIFY(game->isFullScreen());
        const QSize area = projector->size();
        const qreal scale = std::min(area.width() / 898.0, area.height() / 570.0);

        // The word: as large as fits one line within 90 % of the width and
        // half the height, centred across the screen.
        QVERIFY(qAbs(label->width() - area.width() * 9 / 10) <= 1);
        QVERIFY(label->height() <= area.height() / 2);
        QVERIFY(label->height() >= area.height() * 45 / 100);
        QVERIFY(qAbs(label->geometry().center().x() - area.width() / 2) <= 1);
        QFont font = label->font();
        QVERIFY2(font.pixelSize() > windowedSize, qPrintable(QString::number(font.pixelSize())));
        QVERIFY(QFontMetrics(font).horizontalAdvance(word) <= label->width());
        QVERIFY(QFontMetrics(font).height() <= label->height());
        font.setPixelSize(font.pixelSize() + 1);
        QVERIFY(QFontMetrics(font).horizontalAdvance(word) > label->width()
                || QFontMetrics(font).height() > label->height());

        // Drawn at the screen's own resolution, white around it, the word's
        // ink centred.
        const QPixmap shot = game->grab();
        QCOMPARE(shot.devicePixelRatio(), projector->devicePixelRatio());
        QCOMPARE(shot.size(), area * projector->devicePixelRatio());
        const QImage image = shot.toImage();
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
        const QRect ink = inkBox(image.copy(QRect(label->geometry().topLeft() * projector->devicePixelRatio(),
                                                  label->size() * projector->devicePixelRatio())));
        const qreal inkCentre = label->x() + ink.center().x() / projector->devicePixelRatio();
        QVERIFY2(qAbs(inkCentre - area.width() / 2.0) <= area.width() / 100.0, qPrintable(QString::number(inkCentre)));
        QVERIFY(ink.width() >= QFontMetrics(label->font()).horizontalAdvance(word) * projector->devicePixelRatio() * 8 / 10);

        // The buttons keep their places from the bottom-right corner, scaled.
        const QList<std::pair<QPushButton *, QRect>> buttons{{guessedButton(game), QRect(544, 480, 104, 32)},
                                                             {passedButton(game), QRect(680, 480, 104, 32)}};
        for (const auto &[button, place] : buttons) {
            QVERIFY(qAbs(area.width() - button->x() - (898 - place.x()) * scale) <= 1);
            QVERIFY(qAbs(area.height() - button->y() - (570 - place.y()) * scale) <= 1);
            QVERIFY(qAbs(button->width() - place.width() * scale) <= 1);
            QVERIFY(qAbs(button->height() - place.height() * scale) <= 1);
            QVERIFY(QFontMetrics(button->font()).horizontalAdvance(button->text()) < button->width());
            // Its text grows with it.
            const qreal grown = QFontMetricsF(button->font()).height() / QFontMetricsF(game->font()).height();
            QVERIFY2(qAbs(grown - scale) < 0.25, qPrintable(QString::number(grown)));
        }

        // The countdown, once it shows, reads across a room.
        gameTimer(game)->stop();
        for (int tick = 0; tick < 51; ++tick)
            game->tick();
        QLabel *countdown = countdownLabel(game);
        QVERIFY(countdown->isVisible());
        const QRect digits = QFontMetrics(countdown->font()).tightBoundingRect(QStringLiteral("9"));
        QVERIFY2(digits.height() * 8 >= area.height(), qPrintable(QString::number(digits.height())));
        QVERIFY(countdown->font().bold());
        QCOMPARE(countdown->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(QFontMetrics(countdown->font()).height() <= countdown->height());
        QVERIFY(qAbs(countdown->x() - 40 * scale) <= 1);
        QVERIFY(qAbs(area.height() - countdown->geometry().bottom() - 1 - 58 * scale) <= 1);
        QVERIFY(!countdown->geometry().intersects(label->geometry()));

        // F11 again: the window exactly as before.
        click(game, Qt::Key_F11);
        QTRY_VERIFY(!game->isFullScreen());
        QTRY_COMPARE(game->frameGeometry(), windowedFrame);
        QCOMPARE(game->frameGeometry().size(), QSize(898, 570));
        QVERIFY(qAbs(game->frameGeometry().center().x() - projector->availableGeometry().center().x()) <= 1);
        QVERIFY(qAbs(game->frameGeometry().center().y() - projector->availableGeometry().center().y()) <= 1);
        QCOMPARE(label->geometry(), QRect(40, 24, 808, 416));
        QCOMPARE(label->font().pixelSize(), windowedSize);
        QCOMPARE(countdown->geometry(), QRect(40, 472, 96, 40));
        QCOMPARE(countdown->font().pixelSize(), 14);
        QCOMPARE(guessedButton(game)->geometry(), QRect(544, 480, 104, 32));
        QCOMPARE(passedButton(game)->geometry(), QRect(680, 480, 104, 32));
        QCOMPARE(guessedButton(game)->font(), game->font());
    }, projector));
}

void TestPartyPlay::fullScreen_escLeavesItBeforeClosingTheGame()
{
    TempWordBank bank({QStringLiteral("大象")});
    QPointer<GameWindow> closed;
    QVERIFY(play([&](GameWindow *game) {
        click(game, Qt::Key_F11);
        QVERIFY(game->isFullScreen());
        click(game, Qt::Key_Escape);
        QVERIFY(!game->isFullScreen());
        QVERIFY(game->isVisible());
        click(game, Qt::Key_Escape);
        closed = game;
    }));
    QVERIFY(closed.isNull());
}

// Over a full-screen game on the projector, the results and any message
// come up on the projector too.
void TestPartyPlay::fullScreen_resultsAndMessagesShowOnItsScreen()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    QScreen *projector = screenNamed(QStringLiteral("4k"));
    gameState().gameminutes = 0;
    QScreen *resultsScreen = nullptr;
    QRect resultsFrame;
    QVERIFY(play([&](GameWindow *game) {
        gameTimer(game)->stop();
        click(game, Qt::Key_F11);
        QTRY_COMPARE(game->geometry(), projector->geometry());
        QTimer::singleShot(0, qApp, [&] {
            auto *results = qobject_cast<ResultWindow *>(QApplication::activeModalWidget());
            if (!results)
                return;
            resultsScreen = results->screen();
            // Full screen there, over the full-screen game.
            resultsFrame = results->geometry();
            results->close();
        });
        game->tick();
    }, projector));
    QCOMPARE(resultsScreen, projector);
    QVERIFY(projector->geometry().contains(resultsFrame));
    QVERIFY(qAbs(resultsFrame.center().x() - projector->availableGeometry().center().x()) <= 1);

    // The desktop's own message box, as the program shows it.
    QtShell desktop;
    Shell *previous = setShell(&desktop);
    gameState().gameminutes = 1;
    QScreen *messageScreen = nullptr;
    QRect messageFrame;
    QString messageText;
    QVERIFY(play([&](GameWindow *game) {
        // The last game ended full screen there: this one opens so.
        QTRY_VERIFY(game->isFullScreen());
        QTRY_COMPARE(game->geometry(), projector->geometry());
        QTimer::singleShot(0, qApp, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            messageScreen = box->screen();
            messageFrame = box->frameGeometry();
            messageText = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        bank.exec(QStringLiteral("delete from ciyu"));
        click(game, Qt::Key_PageDown);
    }, projector));
    setShell(previous);
    QCOMPARE(messageText, QStringLiteral("词库中还没有词语，请先在“管理词库”中添加！"));
    QCOMPARE(messageScreen, projector);
    QVERIFY(projector->geometry().contains(messageFrame));
}

// A game that ends full screen makes the next one of the run open full
// screen on the same screen; F11 still turns it off, and a game that ends in
// its window makes the next one open in its window.
void TestPartyPlay::fullScreen_isKeptForTheNextGameOfTheRun()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    QScreen *projector = screenNamed(QStringLiteral("4k"));
    QVERIFY(play([&](GameWindow *game) {
        QVERIFY(!game->isFullScreen());
        click(game, Qt::Key_F11);
        QTRY_COMPARE(game->geometry(), projector->geometry());
    }, projector));
    QCOMPARE(rememberedFullScreen(), projector);

    // Started from the laptop's screen, it opens on the projector, full screen.
    QVERIFY(play([&](GameWindow *game) {
        QTRY_VERIFY(game->isFullScreen());
        QTRY_COMPARE(game->geometry(), projector->geometry());
        QCOMPARE(game->screen(), projector);
        click(game, Qt::Key_PageDown);
        QCOMPARE(gameState().answered, 1);
        // F11: the window, at its size, centred on the projector.
        click(game, Qt::Key_F11);
        QTRY_VERIFY(!game->isFullScreen());
        QTRY_COMPARE(game->frameGeometry().size(), QSize(898, 570));
        QVERIFY(qAbs(game->frameGeometry().center().x() - projector->availableGeometry().center().x()) <= 1);
        QCOMPARE(wordLabel(game)->geometry(), QRect(40, 24, 808, 416));
        // And back again.
        click(game, Qt::Key_F11);
        QTRY_COMPARE(game->geometry(), projector->geometry());
        // Esc leaves the full-screen view first: the game ends in its window.
        click(game, Qt::Key_Escape);
        QTRY_VERIFY(!game->isFullScreen());
    }, screenNamed(QStringLiteral("full-hd"))));
    QCOMPARE(rememberedFullScreen(), nullptr);

    QVERIFY(play([&](GameWindow *game) {
        QTest::qWait(20);
        QVERIFY(!game->isFullScreen());
        QCOMPARE(game->frameGeometry().size(), QSize(898, 570));
    }));
}

void TestPartyPlay::results_fullScreenForTheRoom_data()
{
    QTest::addColumn<QString>("screen"); // empty: the game in its window
    QTest::addColumn<int>("words");
    QTest::newRow("in the window") << "" << 12;
    QTest::newRow("full HD, 12 words") << "full-hd" << 12;
    QTest::newRow("full HD, 45 words") << "full-hd" << 45;
    QTest::newRow("4K, 45 words") << "4k" << 45;
    QTest::newRow("full HD, nothing answered") << "full-hd" << 0;
}

// Over a full-screen game, the results fill the same screen: the same three
// lines, a twelfth of its height, and every word of the round in columns,
// readable across the room. Esc closes them as it closes the window. Over a
// game in its window they are the window they always were.
void TestPartyPlay::results_fullScreenForTheRoom()
{
    QFETCH(QString, screen);
    QFETCH(int, words);
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("不管三七二十一"), QStringLiteral("长颈鹿")});
    QScreen *projector = screenNamed(screen.isEmpty() ? QStringLiteral("full-hd") : screen);
    gameState().gameminutes = 0;
    bool checked = false;
    QPointer<ResultWindow> shownResults;
    QVERIFY(play([&](GameWindow *game) {
        gameTimer(game)->stop();
        if (!screen.isEmpty()) {
            click(game, Qt::Key_F11);
            QTRY_COMPARE(game->geometry(), projector->geometry());
        }
        for (int i = 0; i < words; ++i)
            click(game, i % 3 ? Qt::Key_PageDown : Qt::Key_PageUp);
        QTimer::singleShot(0, qApp, [&] {
            auto *results = qobject_cast<ResultWindow *>(QApplication::activeModalWidget());
            if (!results)
                return;
            shownResults = results;
            checked = true;
            // Closed whatever the checks find: Esc, held or not, closes them,
            // and the game with them.
            const auto closeResults = qScopeGuard([results] {
                QTest::simulateEvent(results, true, Qt::Key_Escape, Qt::NoModifier, QString(), false);
                QTest::simulateEvent(results, true, Qt::Key_Escape, Qt::NoModifier, QString(), true);
                QTest::simulateEvent(results, false, Qt::Key_Escape, Qt::NoModifier, QString(), false);
            });
            const auto text = [results](const char *name) {
                return results->findChild<QLabel *>(QString::fromUtf8(name))->text();
            };
            QCOMPARE(text("zonggong"), answeredText(gameState().answered));
            QCOMPARE(text("zhengque"), correctText(gameState().correct));
            QCOMPARE(text("caizhonglv"), hitRateText(gameState().correct, gameState().answered));
            if (screen.isEmpty()) {
                QVERIFY(!results->isFullScreen());
                QCOMPARE(results->frameGeometry().width(), 380);
                QVERIFY(results->findChild<RecapList *>(QStringLiteral("huiguliebiao")));
                QVERIFY(!results->findChild<RecapGrid *>());
                QCOMPARE(results->findChild<QLabel *>(QStringLiteral("zonggong"))->geometry(), QRect(72, 40, 208, 32));
                QCOMPARE(results->findChild<QLabel *>(QStringLiteral("zonggong"))->font().pixelSize(), 14);
            } else {
                QTRY_COMPARE(results->geometry(), projector->geometry());
                QVERIFY(results->isFullScreen());
                QCOMPARE(results->screen(), projector);
                const int height = projector->geometry().height();
                for (const char *name : {"zonggong", "zhengque", "caizhonglv"}) {
                    auto *line = results->findChild<QLabel *>(QString::fromUtf8(name));
                    QVERIFY2(line->font().pixelSize() >= height / 12, name);
                    QVERIFY(QFontMetrics(line->font()).horizontalAdvance(line->text()) <= line->width());
                    QVERIFY(QFontMetrics(line->font()).height() <= line->height());
                    QVERIFY(results->rect().contains(line->geometry()));
                }
                auto *list = results->findChild<RecapGrid *>(QStringLiteral("huiguliebiao"));
                QVERIFY(!results->findChild<RecapList *>());
                // Nothing shown but the last word: no list, as in the window.
                QCOMPARE(list != nullptr, !game->session().recap().isEmpty());
                if (!list)
                    return;
                QCOMPARE(list->count(), game->session().recap().size());
                QCOMPARE(list->focusPolicy(), Qt::NoFocus);
                if (list->count() > 0) {
                    QVERIFY(results->rect().contains(list->geometry()));
                    QVERIFY(list->rowPixelSize() >= height / 40);
                    for (int row = 0; row < list->count(); ++row) {
                        QVERIFY2(list->viewport()->rect().contains(list->visualItemRect(list->item(row))),
                                 qPrintable(QStringLiteral("row %1 at %2,%3 in %4x%5").arg(row)
                                                .arg(list->visualItemRect(list->item(row)).right())
                                                .arg(list->visualItemRect(list->item(row)).bottom())
                                                .arg(list->viewport()->width()).arg(list->viewport()->height())));
                        QCOMPARE(list->item(row)->text(), recapRowText(game->session().recap()[row]));
                    }
                }
            }
        });
        game->tick();
    }, projector));
    QVERIFY(checked);
    QVERIFY(shownResults.isNull());
}

// F5, a clicker's start key, does what a press on "开始猜词" does.
void TestPartyPlay::mainWindow_f5StartsAGameAsItsLabelDoes()
{
    TempWordBank bank({QStringLiteral("大象")});
    RecordingShell recording;
    QPointer<MainWindow> window = new MainWindow;
    loadStartupWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *shijian = control<QComboBox>(window, "shijian");
    shijian->setFocus();

    // No time picked: the same hint, and no game.
    click(window, Qt::Key_F5);
    QCOMPARE(recording.messages.size(), 1);
    QCOMPARE(recording.messages[0].text, QStringLiteral("请先选择时间！"));
    QCOMPARE(recording.messages[0].flags, 64);
    QCOMPARE(recording.messages[0].caption, QStringLiteral("提示"));

    QTest::keyClick(shijian, Qt::Key_2);
    QStringList captions;
    {
        // Closes every game as soon as it runs; stops looking when it goes.
        QObject watcher;
        std::function<void()> closeGames = [&] {
            QTimer::singleShot(0, &watcher, [&] {
                if (auto *game = qobject_cast<GameWindow *>(QApplication::activeModalWidget())) {
                    captions.append(game->windowTitle());
                    game->close();
                }
                closeGames();
            });
        };
        closeGames();
        press(window, Qt::Key_F5);
        QCOMPARE(captions, QStringList(QStringLiteral("计时2分钟 猜词进行中...")));
        // Held down, F5 starts no second game once the first one is closed.
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        for (int i = 0; i < 3; ++i)
            press(window, Qt::Key_F5, true);
        release(window, Qt::Key_F5);
        QTest::qWait(50);
        QCOMPARE(captions.size(), 1);
        // Pressed again, it starts the next game.
        click(window, Qt::Key_F5);
        QCOMPARE(captions.size(), 2);
    }
    QCOMPARE(recording.messages.size(), 1);
    window->close();
}

void TestPartyPlay::mainWindow_keyboardStartFromAFreshStart_data()
{
    QTest::addColumn<int>("tabs"); // pressed before typing the minutes
    QTest::addColumn<Qt::Key>("digit");
    QTest::newRow("type 1, F5") << 0 << Qt::Key_1;
    QTest::newRow("Tab to the banner and back, type 7, F5") << 2 << Qt::Key_7;
}

// The README's keyboard-only start, key by key from a fresh start: nothing
// clicked, nothing focused by hand.
void TestPartyPlay::mainWindow_keyboardStartFromAFreshStart()
{
    QFETCH(int, tabs);
    QFETCH(Qt::Key, digit);
    TempWordBank bank({QStringLiteral("大象")});
    RecordingShell recording;
    QPointer<MainWindow> window = new MainWindow;
    loadStartupWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *shijian = control<QComboBox>(window, "shijian");
    QTRY_VERIFY(QApplication::focusWidget() == shijian || shijian->isAncestorOf(QApplication::focusWidget()));
    for (int i = 0; i < tabs; ++i)
        click(window, Qt::Key_Tab);
    // Typed: the key with its character, to whatever has the focus.
    QTest::keyClick(QApplication::focusWidget(), digit);
    QString caption;
    QTimer::singleShot(0, window, [&] {
        if (auto *game = qobject_cast<GameWindow *>(QApplication::activeModalWidget())) {
            caption = game->windowTitle();
            game->close();
        }
    });
    click(window, Qt::Key_F5);
    const int minutes = digit - Qt::Key_0;
    QCOMPARE(caption, QStringLiteral("计时%1分钟 猜词进行中...").arg(minutes));
    QVERIFY(recording.messages.isEmpty());
    window->close();
}

void TestPartyPlay::sound_cuesOfAWholeGame_data()
{
    QTest::addColumn<int>("switchedOffAfterTick");
    QTest::addColumn<QStringList>("cues");
    const QStringList answers{"guessed", "passed", "guessed", "passed"};
    QStringList ticks;
    for (int second = 9; second >= 0; --second)
        ticks.append(QStringLiteral("tick"));
    QTest::newRow("sound on to the end") << 0 << answers + ticks + QStringList{"end"};
    QTest::newRow("switched off at 5 seconds left") << 55 << answers + ticks.mid(0, 5);
}

// A 1-minute game driven tick by tick: a tick for each of the ten seconds
// the countdown shows, the end as the results open, one cue for each answer
// by mouse or by key; nothing while the sound is off, nothing after the end.
void TestPartyPlay::sound_cuesOfAWholeGame()
{
    QFETCH(int, switchedOffAfterTick);
    QFETCH(QStringList, cues);
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    bool resultsShown = false;
    QStringList cuesAsResultsOpened;
    QVERIFY(play([&](GameWindow *game) {
        gameTimer(game)->stop();
        // Ready before the first tick, for this window.
        QCOMPARE(sound.loadedFor, QList<const QObject *>{game});
        QVERIFY(sound.cues.isEmpty());

        QTest::mouseClick(guessedButton(game), Qt::LeftButton);
        click(game, Qt::Key_PageUp);
        click(game, Qt::Key_M);
        QTest::mouseClick(passedButton(game), Qt::LeftButton);
        click(game, Qt::Key_Down);
        click(game, Qt::Key_M);
        click(game, Qt::Key_Right);
        QTest::mouseClick(passedButton(game), Qt::LeftButton);
        QCOMPARE(gameState().answered, 6);
        QCOMPARE(sound.cueNames(), cues.mid(0, 4));
        // Paused, the answers are not counted and not heard.
        click(game, Qt::Key_B);
        click(game, Qt::Key_PageDown);
        click(game, Qt::Key_B);
        gameTimer(game)->stop(); // resuming started it again

        for (int tick = 1; tick <= 60; ++tick) {
            game->tick();
            if (tick == 50)
                QCOMPARE(sound.cueNames(), cues.mid(0, 4)); // the countdown still hidden
            if (tick == switchedOffAfterTick)
                click(game, Qt::Key_M);
        }
        QTimer::singleShot(0, qApp, [&, game] {
            auto *results = qobject_cast<ResultWindow *>(QApplication::activeModalWidget());
            if (!results)
                return;
            resultsShown = true;
            cuesAsResultsOpened = sound.cueNames();
            // After the end nothing sounds: neither a tick nor an answer.
            if (sound.muted())
                click(game, Qt::Key_M);
            game->tick();
            QTest::mouseClick(guessedButton(game), Qt::LeftButton);
            QTest::mouseClick(passedButton(game), Qt::LeftButton);
            results->close();
        });
        game->tick();
    }));
    QVERIFY(resultsShown);
    QCOMPARE(cuesAsResultsOpened, cues);
    QCOMPARE(sound.cueNames(), cues);
    QCOMPARE(gameState().answered, 6);
}

// M turns the sound off and on for the rest of the run, on the press only;
// while it is off a small grey "静音" stands right of the countdown's place,
// in the window and in the full-screen view.
void TestPartyPlay::sound_mKeySwitchesItOffAndOn()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    QScreen *projector = screenNamed(QStringLiteral("full-hd"));
    QVERIFY(play([&](GameWindow *game) {
        QLabel *muted = mutedLabel(game);
        QVERIFY(muted->isHidden());

        press(game, Qt::Key_M);
        for (int i = 0; i < 5; ++i)
            press(game, Qt::Key_M, true);
        release(game, Qt::Key_M);
        QVERIFY(sound.muted());
        // Shown while the countdown itself is still hidden.
        QVERIFY(muted->isVisible());
        QVERIFY(countdownLabel(game)->isHidden());
        QCOMPARE(muted->text(), QStringLiteral("静音"));
        QCOMPARE(muted->accessibleName(), QStringLiteral("静音"));
        QCOMPARE(muted->focusPolicy(), Qt::NoFocus);
        const QColor grey = muted->palette().color(QPalette::WindowText);
        QVERIFY(grey.red() == grey.green() && grey.green() == grey.blue());
        QVERIFY(grey.lightness() > 64 && grey.lightness() < 160);
        QCOMPARE(muted->font().pixelSize(), 14);
        QCOMPARE(muted->geometry(), QRect(136, 472, 64, 40));

        // In the full-screen view it stays beside the countdown, on its line,
        // and reads whole.
        for (bool fullScreen : {true, false}) {
            click(game, Qt::Key_F11);
            QTRY_COMPARE(game->isFullScreen(), fullScreen);
            if (fullScreen)
                QTRY_COMPARE(game->geometry(), projector->geometry());
            const QRect countdown = countdownLabel(game)->geometry();
            const QRect place = muted->geometry();
            QCOMPARE(place.left(), countdown.right() + 1);
            QCOMPARE(place.center().y(), countdown.center().y());
            QVERIFY(QFontMetrics(muted->font()).horizontalAdvance(muted->text()) <= place.width());
            QVERIFY(QFontMetrics(muted->font()).height() <= place.height());
            QVERIFY(game->rect().contains(place));
            for (const QWidget *other : {static_cast<QWidget *>(wordLabel(game)), static_cast<QWidget *>(guessedButton(game)),
                                         static_cast<QWidget *>(passedButton(game))})
                QVERIFY2(!place.intersects(other->geometry()), qPrintable(other->objectName()));
            // Its letters are drawn there, in grey: none lighter than the
            // white around them, none as dark as black.
            const QImage shot = game->grab(place).toImage();
            int darkest = 255;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x)
                    darkest = std::min(darkest, qGray(shot.pixel(x, y)));
            }
            QVERIFY2(darkest > 64 && darkest < 160, qPrintable(QString::number(darkest)));
            QCOMPARE(muted->font().pixelSize() > 14, fullScreen);
        }
        QCOMPARE(muted->geometry(), QRect(136, 472, 64, 40));

        click(game, Qt::Key_M);
        QVERIFY(!sound.muted());
        QVERIFY(muted->isHidden());
        click(game, Qt::Key_M);
        QVERIFY(sound.muted());
    }, projector));

    // Off stays off for the next game of the run, until M again.
    QVERIFY(play([&](GameWindow *game) {
        QVERIFY(mutedLabel(game)->isVisible());
        click(game, Qt::Key_M);
        QVERIFY(!sound.muted());
        QVERIFY(mutedLabel(game)->isHidden());
    }));
}

QTEST_MAIN(TestPartyPlay)
#include "tst_partyplay.moc"
