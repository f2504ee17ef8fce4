#include "platform/programwindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

ProgramWindow::ProgramWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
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
    m_placed = true;
    fitClientToFrame();
    centreOnScreen();
}

QMargins ProgramWindow::desktopFrame() const
{
    const QRect outer = frameGeometry();
    const QRect client = geometry();
    return {client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
            outer.bottom() - client.bottom()};
}

void ProgramWindow::fitClientToFrame()
{
    if (!m_outerSize.isValid())
        return;
    // The outer size where the frame leaves room for the controls; under a
    // taller frame the window grows instead of cutting off its bottom row.
    setFixedSize(m_outerSize.shrunkBy(desktopFrame()).expandedTo(controlsExtent()));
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
    const QSize outer = size().grownBy(desktopFrame());
    move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}
