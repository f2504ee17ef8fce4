#include "platform/programwindow.h"

#include "platform/heldkeys.h"
#include "platform/x11frame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

ProgramWindow::ProgramWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // A key held down counts once in every window of the program.
    HeldKeys::ensureInstalled();
}

void ProgramWindow::setFixedOuterSize(int width, int height)
{
    m_outerSize = QSize(width, height);
    setFixedSize(m_outerSize); // until the desktop tells the frame's size
}

void ProgramWindow::destroyWindow()
{
    m_destroyRequested = true;
    if (isVisible())
        QTimer::singleShot(0, this, [this] { close(); });
}

void ProgramWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProgramWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted() && !m_farewellRaised) {
        m_farewellRaised = true;
        willBeDestroyed();
    }
}

void ProgramWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show places the window: restored after being minimised,
    // or shown again, it stays where the player left it.
    if (m_placed)
        return;
    // Shown in the full-screen view, it fills its screen: nothing to place.
    if (windowState() & Qt::WindowFullScreen)
        return;
    m_placed = true;
    fitClientToFrame();
    centreOnScreen();
    // An X11 window manager tells the frame only once it has taken the
    // window, after this first show: until then the client has the whole
    // outer size. The window system's next events on the window, or the
    // window manager's word itself, say when the frame is known.
    if (knownFrame().isNull() && windowHandle()) {
        m_awaitingFrameAt = geometry().topLeft();
        windowHandle()->installEventFilter(this);
    }
}

bool ProgramWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_awaitingFrameAt && watched == windowHandle()) {
        switch (event->type()) {
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::FocusIn:
        case QEvent::WindowStateChange:
            // Seen before the window handles it: exposed, the window is
            // then drawn first at its fitted size.
            fitToFrameReportedLate();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProgramWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Back from the full-screen view or from the task bar: fitted once the
    // one who changed the state has put the window back.
    if (event->type() == QEvent::WindowStateChange && m_awaitingFrameAt)
        QMetaObject::invokeMethod(this, &ProgramWindow::fitToFrameReportedLate, Qt::QueuedConnection);
}

bool ProgramWindow::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    // Said while Qt handles the window system's events: fitted once that is done.
    if (m_awaitingFrameAt && isX11FrameExtentsChange(eventType, message))
        QMetaObject::invokeMethod(this, &ProgramWindow::fitToFrameReportedLate, Qt::QueuedConnection);
    return QWidget::nativeEvent(eventType, message, result);
}

void ProgramWindow::fitToFrameReportedLate()
{
    if (!m_awaitingFrameAt)
        return;
    // Not while full screen, maximised or minimised, as the window or the
    // desktop sees it: either may learn of a change before the other.
    constexpr Qt::WindowStates notNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    const QMargins frame = knownFrame();
    if (!isVisible() || ((windowState() | windowHandle()->windowStates()) & notNormal) || frame.isNull())
        return;
    // Still where the first show put it (the desktop may keep the client
    // there or put the frame's corner there): it is centred again, now with
    // its frame, as a first show does. Moved by the program, it stays.
    const QPoint client = geometry().topLeft();
    const bool unmoved = client == *m_awaitingFrameAt || client - QPoint(frame.left(), frame.top()) == *m_awaitingFrameAt;
    m_awaitingFrameAt.reset();
    windowHandle()->removeEventFilter(this);
    fitClientToFrame();
    if (unmoved)
        centreOnScreen();
}

QMargins ProgramWindow::desktopFrame() const
{
    if (const std::optional<QMargins> said = x11FrameExtents(this))
        return *said;
    const QRect outer = frameGeometry();
    const QRect client = geometry();
    return {client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
            outer.bottom() - client.bottom()};
}

QMargins ProgramWindow::knownFrame() const
{
    // A window manager builds the frame around the window at 1 by 1 pixels
    // first: asked meanwhile, the desktop reports a frame smaller than the
    // client, which would double the window. Such a frame is not known yet.
    const QMargins frame = desktopFrame();
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return {};
    return frame;
}

void ProgramWindow::fitClientToFrame()
{
    if (!m_outerSize.isValid())
        return;
    // The outer size where the frame leaves room for the controls; under a
    // taller frame the window grows instead of cutting off its bottom row.
    setFixedSize(m_outerSize.shrunkBy(knownFrame()).expandedTo(controlsExtent()));
}

QSize ProgramWindow::controlsExtent() const
{
    QRect extent;
    for (QObject *child : children()) {
        const auto *control = qobject_cast<const QWidget *>(child);
        // Controls placed partly beyond the left or top edge (the strips
        // and the banner of the main window) hang over the edges on purpose.
        if (!control || control->isWindow() || control->x() < 0 || control->y() < 0)
            continue;
        extent |= control->geometry();
    }
    return extent.isValid() ? QSize(extent.right() + 1, extent.bottom() + 1) : QSize(0, 0);
}

void ProgramWindow::centreOnScreen()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = knownFrame();
    const QSize outer = size().grownBy(frame);
    // The client is placed, so that the frame that counts is the one the
    // desktop reports.
    const QPoint corner(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), size()));
}
