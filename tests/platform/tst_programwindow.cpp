#include "platform/programwindow.h"
#include "platform/windows.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

// Records what happened to it, in order.
class ProbeWindow final : public ProgramWindow
{
public:
    explicit ProbeWindow(QStringList *log, bool destroyWhileCreated = false, QSize outer = QSize(300, 200))
        : log(log), destroyWhileCreated(destroyWhileCreated)
    {
        setFixedOuterSize(outer.width(), outer.height());
    }
    ~ProbeWindow() override { log->append("destroyed"); }
    void created() override
    {
        log->append(isVisible() ? "created while visible" : "created");
        if (destroyWhileCreated)
            destroyWindow();
    }
    void willBeDestroyed() override { log->append("will be destroyed"); }
    void showEvent(QShowEvent *event) override
    {
        ProgramWindow::showEvent(event);
        log->append("shown");
        frameReported = frameReported || reportFrameOnceShown;
    }
    // The frame a desktop would report, where a test gives one.
    QMargins desktopFrame() const override
    {
        if (!frameReported)
            return {};
        return frame ? *frame : ProgramWindow::desktopFrame();
    }

    QStringList *log;
    bool destroyWhileCreated;
    std::optional<QMargins> frame;
    // As an X11 window manager, the desktop tells the frame only once it has
    // taken the window, after its first show, or later still.
    bool frameReported = true;
    bool reportFrameOnceShown = false;
};

// The desktop tells the frame of a window it has already shown, as a window
// manager that sets it a moment later, and the window system's next event
// (here it exposes the window again) comes.
void reportFrameLate(ProbeWindow *window, QMargins frame)
{
    window->frame = frame;
    window->frameReported = true;
    QExposeEvent again{QRegion(window->rect())};
    QCoreApplication::sendEvent(window->windowHandle(), &again);
}

// The client area grown by `frame` sits in the middle of the screen.
bool outerIsCentred(const QWidget *window, QMargins frame)
{
    const QRect outer = window->geometry().marginsAdded(frame);
    const QRect screen = window->screen()->availableGeometry();
    return qAbs(outer.center().x() - screen.center().x()) <= 1 && qAbs(outer.center().y() - screen.center().y()) <= 1;
}

// Controls placed as along the bottom of the main window, and a strip that
// hangs over its top and right edges on purpose.
void addMainWindowsBottomRow(QWidget *window)
{
    auto *support = new QLabel(QStringLiteral("支持作者"), window);
    support->setObjectName(QStringLiteral("zhichi"));
    support->setGeometry(487, 300, 53, 24);
    auto *house = new QLabel(window);
    house->setObjectName(QStringLiteral("图片框5"));
    house->setGeometry(537, 297, 25, 25);
    auto *strip = new QLabel(window);
    strip->setObjectName(QStringLiteral("图片框1"));
    strip->setGeometry(576, -26, 35, 144);
}

} // namespace

class TestProgramWindow : public QObject
{
    Q_OBJECT
private slots:
    void init() { log.clear(); }
    void cleanup();
    void loadModally_raisesCreatedBeforeShowingAndReturnsAfterDestroy();
    void loadModally_blocksTheOtherWindowsWhileItRuns();
    void loadModally_aWindowDestroyedWhileCreatedIsNeverShown();
    void escape_closesTheWindowAndRaisesWillBeDestroyedOnce();
    void window_hasItsOuterSizeAndIsCentred();
    void window_staysWhereThePlayerPutItWhenShownAgain_data();
    void window_staysWhereThePlayerPutItWhenShownAgain();
    void clientArea_isNeverSmallerThanItsControlsNeed_data();
    void clientArea_isNeverSmallerThanItsControlsNeed();
    void frameReportedLate_fitsTheWindowOnceWhereItStands_data();
    void frameReportedLate_fitsTheWindowOnceWhereItStands();
    void frameBeingBuilt_neverGrowsTheWindowAndTheWholeFrameFitsIt();

private:
    QStringList log; // outlives every window a test leaves behind
};

void TestProgramWindow::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestProgramWindow::loadModally_raisesCreatedBeforeShowingAndReturnsAfterDestroy()
{
    QTimer::singleShot(0, this, [&] {
        log.append("loop running");
        auto *window = qobject_cast<ProgramWindow *>(QApplication::activeModalWidget());
        QVERIFY(window);
        window->destroyWindow();
    });
    loadModally(new ProbeWindow(&log));
    log.append("returned");
    QCOMPARE(log, QStringList({"created", "shown", "loop running", "will be destroyed", "destroyed", "returned"}));
}

void TestProgramWindow::loadModally_blocksTheOtherWindowsWhileItRuns()
{
    QPushButton other(QStringLiteral("另一个窗口"));
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    int presses = 0;
    connect(&other, &QPushButton::pressed, this, [&] { ++presses; });
    int pressesWhileModal = -1;
    QPointer<ProbeWindow> window = new ProbeWindow(&log);
    QTimer::singleShot(0, this, [&] {
        QVERIFY(window && window->isVisible());
        // A press as the window system delivers it (QTest's press on a
        // QWindow, not one sent straight to the widget).
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, other.rect().center());
        pressesWhileModal = presses;
        window->close();
    });
    loadModally(window);
    QCOMPARE(pressesWhileModal, 0);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // The same press reaches it once the window is gone.
    QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, other.rect().center());
    QCOMPARE(presses, 1);
}

void TestProgramWindow::loadModally_aWindowDestroyedWhileCreatedIsNeverShown()
{
    loadModally(new ProbeWindow(&log, true));
    QCOMPARE(log, QStringList({"created", "destroyed"}));
}

void TestProgramWindow::escape_closesTheWindowAndRaisesWillBeDestroyedOnce()
{
    QPointer<ProbeWindow> window = new ProbeWindow(&log);
    loadStartupWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
    QCOMPARE(log.count("will be destroyed"), 1);
}

void TestProgramWindow::window_hasItsOuterSizeAndIsCentred()
{
    QPointer<ProbeWindow> window = new ProbeWindow(&log);
    loadStartupWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->frameGeometry().size(), QSize(300, 200));
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY2(qAbs(window->frameGeometry().center().x() - screen.center().x()) <= 1,
             qPrintable(QStringLiteral("%1 in %2").arg(window->frameGeometry().x()).arg(screen.width())));
    QVERIFY(qAbs(window->frameGeometry().center().y() - screen.center().y()) <= 1);
    window->close();
}

void TestProgramWindow::window_staysWhereThePlayerPutItWhenShownAgain_data()
{
    using Again = std::function<void(QWidget *)>;
    QTest::addColumn<Again>("again");
    QTest::newRow("restored after being minimised") << Again([](QWidget *window) {
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        window->showNormal();
        QTRY_VERIFY(!window->isMinimized());
    });
    QTest::newRow("hidden and shown again") << Again([](QWidget *window) {
        window->hide();
        window->show();
    });
}

void TestProgramWindow::window_staysWhereThePlayerPutItWhenShownAgain()
{
    using Again = std::function<void(QWidget *)>;
    QFETCH(Again, again);
    QPointer<ProbeWindow> window = new ProbeWindow(&log);
    const auto closing = qScopeGuard([&] { delete window; });
    loadStartupWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QPoint moved = window->pos() + QPoint(-37, 23); // the player drags it aside
    window->move(moved);
    QTRY_COMPARE(window->pos(), moved);
    const QSize size = window->size();
    again(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(log.count("shown"), 2);
    QCOMPARE(window->pos(), moved);
    QCOMPARE(window->size(), size);
}

void TestProgramWindow::clientArea_isNeverSmallerThanItsControlsNeed_data()
{
    // The bottom row of the main window (outer size 584 by 354) reaches
    // x = 562 and y = 324. The desktop tells the frame at the first show, or
    // (an X11 window manager) only once it has taken the shown window.
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<bool>("toldOnceShown");
    QTest::addColumn<QSize>("client");
    for (const bool late : {false, true}) {
        const char *when = late ? "told once shown" : "told at the first show";
        QTest::addRow("thin frame %s: the outer size is kept", when) << QMargins(3, 26, 3, 3) << late << QSize(578, 325);
        QTest::addRow("openbox's frame %s: the outer size is kept", when)
            << QMargins(1, 20, 1, 1) << late << QSize(582, 333);
        QTest::addRow("tall title bar %s: the window grows down", when)
            << QMargins(4, 60, 4, 4) << late << QSize(576, 324);
        QTest::addRow("wide borders %s: the window grows sideways", when)
            << QMargins(20, 26, 20, 3) << late << QSize(562, 325);
    }
}

void TestProgramWindow::clientArea_isNeverSmallerThanItsControlsNeed()
{
    QFETCH(QMargins, frame);
    QFETCH(bool, toldOnceShown);
    QFETCH(QSize, client);
    QPointer<ProbeWindow> window = new ProbeWindow(&log, false, QSize(584, 354));
    const auto closing = qScopeGuard([&] { delete window; });
    window->frame = frame;
    window->frameReported = !toldOnceShown;
    window->reportFrameOnceShown = toldOnceShown;
    addMainWindowsBottomRow(window);
    loadStartupWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->size(), client);
    QVERIFY(outerIsCentred(window, frame));
    for (const char *name : {"zhichi", "图片框5"}) {
        const QWidget *control = window->findChild<QWidget *>(QString::fromUtf8(name));
        QVERIFY2(window->rect().contains(control->geometry()), name);
    }
}

void TestProgramWindow::frameReportedLate_fitsTheWindowOnceWhereItStands_data()
{
    // What happened to the window after its first show, before the desktop
    // told its frame; the window is then fitted and, if still where the
    // first show put it, centred.
    using Before = std::function<void(QWidget *)>;
    using After = std::function<void(QWidget *)>;
    QTest::addColumn<Before>("before");
    QTest::addColumn<After>("after");
    QTest::addColumn<bool>("centred");
    const Before nothing = [](QWidget *) {};
    QTest::newRow("nothing: centred with its frame") << nothing << nothing << true;
    QTest::newRow("moved by the program: stays there") << Before([](QWidget *window) {
        window->move(window->pos() + QPoint(-37, 23));
    }) << nothing << false;
    QTest::newRow("full screen: fitted once back") << Before([](QWidget *window) {
        window->showFullScreen();
        QTRY_VERIFY(window->isFullScreen());
    }) << After([](QWidget *window) {
        QVERIFY(window->isFullScreen());
        window->showNormal();
        QTRY_VERIFY(!window->isFullScreen());
    }) << true;
    QTest::newRow("minimised: fitted once restored") << Before([](QWidget *window) {
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
    }) << After([](QWidget *window) {
        window->showNormal();
        QTRY_VERIFY(!window->isMinimized());
    }) << true;
}

void TestProgramWindow::frameReportedLate_fitsTheWindowOnceWhereItStands()
{
    using Before = std::function<void(QWidget *)>;
    using After = std::function<void(QWidget *)>;
    QFETCH(Before, before);
    QFETCH(After, after);
    QFETCH(bool, centred);
    QPointer<ProbeWindow> window = new ProbeWindow(&log, false, QSize(584, 354));
    const auto closing = qScopeGuard([&] { delete window; });
    window->frameReported = false;
    addMainWindowsBottomRow(window);
    loadStartupWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Without a frame the client takes the whole outer size.
    QCOMPARE(window->size(), QSize(584, 354));
    before(window);
    if (QTest::currentTestFailed())
        return;
    const QPoint stood = window->geometry().topLeft();

    const QMargins openbox(1, 20, 1, 1);
    reportFrameLate(window, openbox);
    after(window);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(window->size(), QSize(582, 333));
    if (centred)
        QVERIFY(outerIsCentred(window, openbox));
    else
        QCOMPARE(window->geometry().topLeft(), stood);

    // Once only: a frame that changes later (a theme, the full-screen view)
    // leaves the window as it is.
    const QRect fitted = window->geometry();
    reportFrameLate(window, QMargins(4, 60, 4, 4));
    window->showMinimized();
    window->showNormal();
    QCoreApplication::processEvents();
    QCOMPARE(window->geometry(), fitted);
}

void TestProgramWindow::frameBeingBuilt_neverGrowsTheWindowAndTheWholeFrameFitsIt()
{
    // Openbox makes the frame's window 1 by 1 pixels before it sizes it: a
    // window shown meanwhile learns of a frame smaller than itself.
    QPointer<ProbeWindow> window = new ProbeWindow(&log, false, QSize(584, 354));
    const auto closing = qScopeGuard([&] { delete window; });
    window->frame = QMargins(0, 0, -583, -353);
    addMainWindowsBottomRow(window);
    loadStartupWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->size(), QSize(584, 354));
    QVERIFY(outerIsCentred(window, QMargins()));

    const QMargins openbox(1, 20, 1, 1);
    reportFrameLate(window, openbox);
    QTRY_COMPARE(window->size(), QSize(582, 333));
    QVERIFY(outerIsCentred(window, openbox));
}

QTEST_MAIN(TestProgramWindow)
#include "tst_programwindow.moc"
