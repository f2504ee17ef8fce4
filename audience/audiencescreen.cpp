#include "audience/audiencescreen.h"

#include "audience/audiencefeed.h"
#include "audience/audiencescreens.h"
#include "audience/audiencewindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// The screens as the choice of a screen sees them: the screens of one
// desktop are each other's virtual siblings.
QList<ScreenArea> screenAreas(const QList<QScreen *> &screens)
{
    QList<QScreen *> desktops;
    QList<ScreenArea> areas;
    for (QScreen *screen : screens) {
        const QList<QScreen *> siblings = screen->virtualSiblings();
        QScreen *desktop = siblings.isEmpty() ? screen : siblings.first();
        if (!desktops.contains(desktop))
            desktops.append(desktop);
        areas.append({screen->geometry(), int(desktops.indexOf(desktop))});
    }
    return areas;
}

std::optional<qsizetype> indexOf(const QList<QScreen *> &screens, QScreen *screen)
{
    const qsizetype index = screen ? screens.indexOf(screen) : -1;
    return index < 0 ? std::nullopt : std::optional<qsizetype>(index);
}

} // namespace

AudienceScreen::AudienceScreen(QWidget *owner, const Clock &clock)
    : QObject(owner)
    , m_owner(owner)
    , m_feed(new AudienceFeed(clock, this))
{
    connect(m_feed, &AudienceFeed::changed, this, &AudienceScreen::render);
    connect(qApp, &QGuiApplication::screenRemoved, this, &AudienceScreen::screenRemoved);
}

AudienceScreen::~AudienceScreen()
{
    delete m_window.data();
}

void AudienceScreen::follow(QWidget *gameWindow, const GameSession *session)
{
    if (m_game)
        m_game->removeEventFilter(this);
    m_game = gameWindow;
    m_showWhenGameShows = false;
    if (gameWindow)
        gameWindow->installEventFilter(this);
    m_feed->follow(session);
    keepOffGameScreen();
}

bool AudienceScreen::available()
{
    return secondScreenAvailable(screenAreas(QGuiApplication::screens()));
}

AudienceWindow *AudienceScreen::window() const
{
    return m_window;
}

bool AudienceScreen::isShown() const
{
    return !m_window.isNull();
}

AudienceMode AudienceScreen::mode() const
{
    return isShown() ? m_feed->mode() : AudienceMode::Off;
}

bool AudienceScreen::show(AudienceMode mode)
{
    if (mode == AudienceMode::Off) {
        close();
        return true;
    }
    const QList<QScreen *> screens = QGuiApplication::screens();
    const auto index = audienceScreenIndex(screenAreas(screens), indexOf(screens, m_game ? m_game->screen() : nullptr),
                                           indexOf(screens, m_window ? m_screen.data() : nullptr));
    if (!index)
        return false;
    QScreen *target = screens[*index];
    m_feed->setMode(mode);
    if (m_window && m_screen == target) {
        render();
        return true;
    }
    // A view moving to another screen is made anew there: a full-screen
    // window is never dragged across the desktop.
    const bool wasShown = isShown();
    delete m_window.data();
    m_screen = target;
    m_window = new AudienceWindow(m_owner);
    connect(m_window, &AudienceWindow::activated, this, [this] {
        if (m_game)
            m_game->activateWindow();
    });
    connect(target, &QScreen::geometryChanged, m_window, [this, target] {
        if (m_window && m_screen == target)
            QTimer::singleShot(0, this, &AudienceScreen::showAnew);
    });
    m_window->setScreen(target);
    m_window->setGeometry(target->geometry());
    render();
    // Shown without taking the keys from the game: showFullScreen() would
    // make it the active window.
    m_window->setWindowState(m_window->windowState() | Qt::WindowFullScreen);
    m_window->show();
    if (!wasShown)
        emit shownChanged(true);
    return true;
}

void AudienceScreen::close()
{
    m_showWhenGameShows = false;
    if (!m_window)
        return;
    AudienceWindow *window = m_window;
    m_window = nullptr;
    m_screen = nullptr;
    window->hide();
    delete window;
    emit shownChanged(false);
}

void AudienceScreen::toggle()
{
    if (!available())
        return;
    if (isShown()) {
        close();
        rememberAudienceMode(AudienceMode::Off);
        return;
    }
    const AudienceMode mode = audienceModeToShow();
    if (show(mode))
        rememberAudienceMode(mode);
}

void AudienceScreen::switchMode()
{
    if (!isShown())
        return;
    const AudienceMode mode = otherShownMode(m_feed->mode());
    if (show(mode))
        rememberAudienceMode(mode);
}

void AudienceScreen::showRemembered()
{
    const AudienceMode mode = rememberedAudienceMode();
    if (mode == AudienceMode::Off || isShown())
        return;
    // The game window chooses its screen as it first shows; the view waits
    // for it.
    if (m_game && !m_game->isVisible()) {
        m_showWhenGameShows = true;
        return;
    }
    show(mode);
}

void AudienceScreen::showTeam(const QString &name, quint32 colour, int score)
{
    m_feed->showTeam(name, colour, score);
}

void AudienceScreen::clearTeam()
{
    m_feed->clearTeam();
}

void AudienceScreen::showBoard(const QString &title, const QStringList &lines)
{
    m_feed->showBoard(title, lines);
}

void AudienceScreen::clearBoard()
{
    m_feed->clearBoard();
}

void AudienceScreen::tick()
{
    m_feed->tick();
}

bool AudienceScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_game) {
        switch (event->type()) {
        case QEvent::Show:
            if (m_showWhenGameShows) {
                m_showWhenGameShows = false;
                // Once the game has taken its place on its screen.
                QTimer::singleShot(0, this, [this] {
                    if (m_game && m_game->isVisible())
                        show(rememberedAudienceMode());
                });
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            if (m_window)
                QTimer::singleShot(0, this, &AudienceScreen::keepOffGameScreen);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void AudienceScreen::render()
{
    if (!m_window)
        return;
    m_window->showScene(m_feed->scene(), m_feed->mode());
    awaitFlashEnd();
}

void AudienceScreen::awaitFlashEnd()
{
    // The game's one timer stays its only one: the end of a flash comes by
    // a single shot, again as long as the clock says the second is not over.
    if (m_flashEndAwaited || !m_feed->flashing())
        return;
    m_flashEndAwaited = true;
    QTimer::singleShot(std::max(m_feed->flashRemaining(), 20), Qt::PreciseTimer, this, [this] {
        m_flashEndAwaited = false;
        tick();
        if (m_window)
            awaitFlashEnd();
    });
}

void AudienceScreen::screenRemoved(QScreen *screen)
{
    if (!m_window)
        return;
    // The projector was unplugged: the view goes with it, the game goes on.
    if (m_screen.isNull() || m_screen == screen) {
        close();
        return;
    }
    // The game's screen went: the game comes onto another, maybe the view's.
    QTimer::singleShot(0, this, &AudienceScreen::keepOffGameScreen);
}

void AudienceScreen::showAnew()
{
    if (!m_window)
        return;
    // Its screen changed its size or place, or now mirrors the game's: the
    // view comes up anew where it may, or not at all.
    const AudienceMode mode = m_feed->mode();
    bool shown = false;
    {
        const QSignalBlocker quiet(this);
        delete m_window.data();
        m_screen = nullptr;
        shown = show(mode);
    }
    if (!shown)
        emit shownChanged(false);
}

void AudienceScreen::keepOffGameScreen()
{
    if (!m_window)
        return;
    if (!show(m_feed->mode()))
        close();
}
