#include "app/gamestate.h"
#include "game/gamewindow.h"
#include "game/resultwindow.h"
#include "platform/keyrepeats.h"
#include "platform/qtshell.h"
#include "platform/randomgenerator.h"
#include "platform/windows.h"
#include "tests/support/gamewindowcontrols.h"
#include "tests/support/managerwindow.h"
#include "tests/support/recordingsound.h"
#include "tests/support/standinclock.h"
#include "tests/support/tempwordbank.h"
#include "windows/main/launch.h"
#include "windows/main/mainwindow.h"
#include "wordbank/wordbankwindow.h"

#include <qpa/qwindowsysteminterface.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// How the window system reports a key held down after its first press.
enum class Repeats {
    Marked,         // a release and a press, both marked as repeats (Qt saw the press queued)
    SameInstant,    // a release and a press with one timestamp, not marked (a busy moment)
    PressesOnly,    // presses without releases in between, not marked
    Mixed,          // some of each, as a busy moment mixes them
};

// Sends a key event as the window system does: to the window that has the
// focus, with its own timestamp, through shortcuts and the focus as usual.
void sendKey(QEvent::Type type, int key, ulong timestamp, bool markedAsRepeat = false)
{
    // With no window of the program focused, the event goes to another program.
    QWindow *window = QGuiApplication::focusWindow();
    if (!window)
        return;
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, timestamp, type, key, Qt::NoModifier, QString(), markedAsRepeat);
}

// The repeats of `key` held since `timestamp` for about a second, then its
// release. Returns the timestamp of the release.
ulong holdOn(int key, ulong timestamp, Repeats repeats, int count = 15)
{
    timestamp += 500; // the keyboard's delay before it repeats
    for (int i = 0; i < count; ++i) {
        Repeats style = repeats;
        if (repeats == Repeats::Mixed)
            style = i % 3 == 0 ? Repeats::SameInstant : i % 3 == 1 ? Repeats::Marked : Repeats::PressesOnly;
        switch (style) {
        case Repeats::Marked:
            sendKey(QEvent::KeyRelease, key, timestamp, true);
            sendKey(QEvent::KeyPress, key, timestamp, true);
            break;
        case Repeats::SameInstant:
            sendKey(QEvent::KeyRelease, key, timestamp);
            sendKey(QEvent::KeyPress, key, timestamp);
            break;
        case Repeats::PressesOnly:
        case Repeats::Mixed:
            sendKey(QEvent::KeyPress, key, timestamp);
            break;
        }
        timestamp += 33;
    }
    sendKey(QEvent::KeyRelease, key, timestamp);
    return timestamp;
}

// Makes `window` the one the window system sends the keys to.
void activate(QWidget *window)
{
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("%s was not shown", qPrintable(window->objectName()));
    QApplication::setActiveWindow(window);
    window->windowHandle()->requestActivate();
    if (!QTest::qWaitFor([window] { return QGuiApplication::focusWindow() == window->windowHandle(); }))
        qWarning("%s did not get the focus", qPrintable(window->objectName()));
}

// Real message boxes, as the program shows them; the addresses the program
// would open and a request to end it are only noted.
class RealBoxesShell final : public Shell
{
public:
    RealBoxesShell() : m_previous(setShell(this)) {}
    ~RealBoxesShell() override { setShell(m_previous); }

    int messageBox(const QString &text, int flags, const QString &caption) override
    {
        texts.append(text);
        return QtShell().messageBox(text, flags, caption);
    }
    bool openAddress(const QUrl &address) override
    {
        openedAddresses.append(address);
        return true;
    }
    void endProgram() override { endRequests += 1; }

    QStringList texts;
    QList<QUrl> openedAddresses;
    int endRequests = 0;

private:
    Shell *m_previous;
};

// Runs `action` once a modal window of type T is the active one.
template<typename T>
void whenActive(const std::function<void(T *)> &action)
{
    QTimer::singleShot(0, qApp, [action] {
        T *window = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!window) {
            whenActive<T>(action);
            return;
        }
        activate(window);
        action(window);
    });
}

} // namespace

Q_DECLARE_METATYPE(Repeats)

class TestHeldKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { createGameState(); }
    void cleanupTestCase() { releaseGameState(); }
    void init();
    void cleanup();

    void keyRepeats_tellTheFirstPressFromItsRepeats_data();
    void keyRepeats_tellTheFirstPressFromItsRepeats();
    void heldEsc_closesOnlyTheWindowItWasPressedIn_data();
    void heldEsc_closesOnlyTheWindowItWasPressedIn();
    void heldAnswerKey_countsOnce_data();
    void heldAnswerKey_countsOnce();
    void heldKeys_stillTypeAndEraseInATextBox();

private:
    StandInClock clock;
    RandomGenerator generator;
    RecordingSound sound;
};

void TestHeldKeys::init()
{
    gameState().gameminutes = 1;
    forgetManagerState();
}

void TestHeldKeys::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestHeldKeys::keyRepeats_tellTheFirstPressFromItsRepeats_data()
{
    // Events: P press, R release, p and r marked as repeats; then the
    // timestamp. The answer: one letter per press, n new, r repeat.
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("presses");
    QTest::newRow("marked repeats") << "P100 r600 p600 r633 p633 R700" << "nrr";
    QTest::newRow("a release and a press at one instant") << "P100 R600 P600 R633 P633 R700" << "nrr";
    QTest::newRow("presses without releases") << "P100 P600 P633 R700" << "nrr";
    QTest::newRow("the press before the release of one instant") << "P100 P600 R600 P633 R633" << "nrn";
    QTest::newRow("two quick presses") << "P100 R180 P200 R260" << "nn";
    QTest::newRow("a press one millisecond after the release") << "P100 R600 P601 R700" << "nn";
    QTest::newRow("pressed again later") << "P100 R150 P5000 R5100" << "nn";
    QTest::newRow("a release lost to another program") << "P100 P1700 R1800" << "nn";
    QTest::newRow("a release lost, then repeats") << "P100 P1700 P1733 R1800" << "nnr";
    QTest::newRow("a release lost, then a press from an earlier clock") << "P5000 P100 R200" << "nn";
    QTest::newRow("timestamps unknown: a press while down repeats") << "P0 P0 R0 P0 R0" << "nrn";
    QTest::newRow("timestamps unknown: release and press are not one instant") << "P0 R0 P0 R0" << "nn";
}

void TestHeldKeys::keyRepeats_tellTheFirstPressFromItsRepeats()
{
    QFETCH(QString, events);
    QFETCH(QString, presses);
    KeyRepeats repeats;
    QString said;
    for (const QString &event : events.split(QLatin1Char(' '))) {
        const QChar kind = event.at(0);
        const quint64 timestamp = event.mid(1).toULongLong();
        const bool marked = kind.isLower();
        if (kind.toUpper() == QLatin1Char('P'))
            said.append(repeats.press(Qt::Key_PageDown, timestamp, marked) ? QLatin1Char('r') : QLatin1Char('n'));
        else
            repeats.release(Qt::Key_PageDown, timestamp, marked);
    }
    QCOMPARE(said, presses);
    // Another key is another key.
    QVERIFY(!repeats.press(Qt::Key_PageUp, 100, false));
}

void TestHeldKeys::heldEsc_closesOnlyTheWindowItWasPressedIn_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<Repeats>("repeats");
    const QList<std::pair<Repeats, const char *>> styles{
        {Repeats::Marked, "marked repeats"},
        {Repeats::SameInstant, "release and press at one instant"},
        {Repeats::PressesOnly, "presses without releases"},
        {Repeats::Mixed, "a mix of them"},
    };
    for (const char *where : {"game", "results", "message box over the manager"}) {
        for (const auto &[style, name] : styles)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(where, name))) << QString::fromLatin1(where) << style;
    }
}

// Esc closes the window it was pressed in; its repeats, whichever window has
// the focus by then, close nothing: the main window stands.
void TestHeldKeys::heldEsc_closesOnlyTheWindowItWasPressedIn()
{
    QFETCH(QString, where);
    QFETCH(Repeats, repeats);
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    RealBoxesShell shell;
    QPointer<MainWindow> main = new MainWindow;
    loadStartupWindow(main);
    QVERIFY(QTest::qWaitForWindowExposed(main));
    activate(main);
    gameState().gameminutes = 1;

    // The window system's clock runs on from test to test.
    static ulong timestamp = 1000;
    timestamp += 60000;
    bool pressed = false;
    auto pressEsc = [&](QWidget *window) {
        sendKey(QEvent::KeyPress, Qt::Key_Escape, timestamp);
        pressed = !window->isVisible();
        if (!pressed)
            window->close();
    };
    if (where == QLatin1String("game")) {
        whenActive<GameWindow>(pressEsc);
        launchGame(main);
    } else if (where == QLatin1String("results")) {
        gameState().gameminutes = 0;
        whenActive<GameWindow>([&](GameWindow *game) {
            whenActive<ResultWindow>(pressEsc);
            game->tick();
        });
        launchGame(main);
    } else {
        whenActive<WordBankWindow>([&](WordBankWindow *manager) {
            whenActive<QMessageBox>(pressEsc);
            ciyu(manager)->clear();
            manager->findChild<QPushButton *>(QStringLiteral("zengjiabtn"))->click();
            QVERIFY(pressed);
            QCOMPARE(shell.texts.size(), 1);
            // The repeats reach the manager once the box is gone.
            activate(manager);
            holdOn(Qt::Key_Escape, timestamp, repeats);
            QTest::qWait(20);
            QVERIFY(manager->isVisible());
            QVERIFY(!manager->destroyRequested());
            manager->close();
            timestamp += 5000;
        });
        launchWordBank(main);
    }
    QVERIFY(pressed);
    QVERIFY(main);
    activate(main);
    // Closed by Esc, the game or the results leave its repeats to the main window.
    if (!where.startsWith(QLatin1String("message box")))
        holdOn(Qt::Key_Escape, timestamp, repeats);
    QTest::qWait(20);
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QVERIFY(shell.openedAddresses.isEmpty());
    QCOMPARE(shell.endRequests, 0);

    // A fresh press of Esc still closes the main window.
    sendKey(QEvent::KeyPress, Qt::Key_Escape, timestamp + 10000);
    sendKey(QEvent::KeyRelease, Qt::Key_Escape, timestamp + 10080);
    QTRY_VERIFY(!main || !main->isVisible());
    QCOMPARE(shell.openedAddresses.size(), 1);
}

void TestHeldKeys::heldAnswerKey_countsOnce_data()
{
    QTest::addColumn<Repeats>("repeats");
    QTest::addColumn<int>("count");
    QTest::newRow("marked repeats, a second") << Repeats::Marked << 15;
    QTest::newRow("release and press at one instant, a second") << Repeats::SameInstant << 15;
    QTest::newRow("presses without releases, a second") << Repeats::PressesOnly << 15;
    QTest::newRow("a mix, a second") << Repeats::Mixed << 15;
    QTest::newRow("release and press at one instant, once") << Repeats::SameInstant << 1;
    QTest::newRow("a mix, three seconds") << Repeats::Mixed << 75;
}

// PageDown held for a while in a game counts one ✓, whatever the timing of
// the events reporting it; pressed again, it counts again.
void TestHeldKeys::heldAnswerKey_countsOnce()
{
    QFETCH(Repeats, repeats);
    QFETCH(int, count);
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫"), QStringLiteral("长颈鹿")});
    auto *window = new GameWindow(nullptr, clock, generator, sound);
    bool ran = false;
    whenActive<GameWindow>([&](GameWindow *game) {
        gameTimer(game)->stop();
        static ulong timestamp = 1000000;
        timestamp += 60000;
        sendKey(QEvent::KeyPress, Qt::Key_PageDown, timestamp);
        timestamp = holdOn(Qt::Key_PageDown, timestamp, repeats, count);
        QCOMPARE(gameState().answered, 1);
        QCOMPARE(gameState().correct, 1);
        // The player presses again: a second answer.
        sendKey(QEvent::KeyPress, Qt::Key_PageDown, timestamp + 150);
        sendKey(QEvent::KeyRelease, Qt::Key_PageDown, timestamp + 230);
        QCOMPARE(gameState().answered, 2);
        // So does PageUp held, and B held pauses once.
        timestamp += 1000;
        sendKey(QEvent::KeyPress, Qt::Key_PageUp, timestamp);
        timestamp = holdOn(Qt::Key_PageUp, timestamp, repeats, count);
        QCOMPARE(gameState().answered, 3);
        QCOMPARE(gameState().correct, 2);
        sendKey(QEvent::KeyPress, Qt::Key_B, timestamp + 500);
        holdOn(Qt::Key_B, timestamp + 500, repeats, count);
        QVERIFY(game->session().isPaused());
        ran = true;
        game->close();
    });
    loadModally(window);
    QVERIFY(ran);
}

// Where holding a key is meant to repeat it, it still does: Backspace held in
// the manager's word box erases the word.
void TestHeldKeys::heldKeys_stillTypeAndEraseInATextBox()
{
    TempWordBank bank({QStringLiteral("大象")});
    QVERIFY(runManager([&](WordBankWindow *manager) {
        activate(manager);
        QLineEdit *box = ciyu(manager);
        box->setFocus();
        box->setText(QStringLiteral("长颈鹿跳舞"));
        sendKey(QEvent::KeyPress, Qt::Key_Backspace, 9000000);
        holdOn(Qt::Key_Backspace, 9000000, Repeats::Marked, 3);
        QCOMPARE(box->text(), QStringLiteral("长"));
        QVERIFY(manager->isVisible());
    }));
}

QTEST_MAIN(TestHeldKeys)
#include "tst_heldkeys.moc"
