#pragma once

#include <QMargins>
#include <QSize>
#include <QWidget>

#include <optional>

// A window of the program: fixed outer size, centred on the screen when first
// shown, closed by Esc, with the two events the program's windows react to.
class ProgramWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ProgramWindow(QWidget *parent = nullptr);

    // Raised once the window and its controls exist, before it is shown.
    virtual void created() {}
    // Raised once when the window is closed and is about to be destroyed.
    virtual void willBeDestroyed() {}

    // Destroys the window once control is back in an event loop; also safe
    // from the window's own handlers and from created().
    void destroyWindow();
    bool destroyRequested() const { return m_destroyRequested; }

    // The size including the window frame; the client area is what remains,
    // but never less than its controls need.
    QSize outerSize() const { return m_outerSize; }

protected:
    // Fixes the outer size and the frame's buttons. The client area is set
    // from the frame the desktop draws once the window is shown.
    void setFixedOuterSize(int width, int height);

    // The frame the desktop draws around the client area, as it reports it:
    // none until it does (an X11 window manager, once it has taken the
    // window after its first show).
    virtual QMargins desktopFrame() const;

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // The desktop's frame once it is whole; none while it is being built.
    QMargins knownFrame() const;
    void fitClientToFrame();
    void fitToFrameReportedLate();
    QSize controlsExtent() const;
    void centreOnScreen();

    QSize m_outerSize;
    bool m_placed = false; // sized and centred by its first show
    // Where the first show put the client area, while the frame it was
    // sized for is still unknown.
    std::optional<QPoint> m_awaitingFrameAt;
    bool m_destroyRequested = false;
    bool m_farewellRaised = false;
};
