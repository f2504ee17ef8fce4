// Times what a player at a party waits for: from a press of PageDown (a
// presentation clicker's "next" key) to the new word painted on screen, on a
// bank of 100,000 words. The press goes in as the window system delivers a
// key, through the game's window shortcut, the session's draw (the bank
// reopened, the word queried) and the fitting of the word; the time ends
// when the word's label has painted itself. Prints the median and the worst
// of 300 presses, in the window and in the full-screen view of a 1920 x 1080
// screen.
//
// bench_keypress [words] [presses]; it runs headless on a 1920 x 1080
// offscreen screen.

#include "bench/benchbank.h"
#include "bench/benchfigures.h"
#include "app/gamestate.h"
#include "game/gamewindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Paints the word's label itself, so that the time its painting ends is known.
class PaintClock final : public QObject
{
public:
    PaintClock(QLabel *label, const QElapsedTimer &clock)
        : m_label(label)
        , m_clock(clock)
    {
        label->installEventFilter(this);
    }

    void reset() { m_paintedAt = -1; }
    qint64 paintedAt() const { return m_paintedAt; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_label || event->type() != QEvent::Paint)
            return false;
        m_label->removeEventFilter(this);
        QCoreApplication::sendEvent(m_label, event);
        m_label->installEventFilter(this);
        m_paintedAt = m_clock.nsecsElapsed();
        return true;
    }

private:
    QLabel *m_label;
    const QElapsedTimer &m_clock;
    qint64 m_paintedAt = -1;
};

void pressPageDown(QWindow *window, QEvent::Type type, ulong timestamp)
{
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, timestamp, type, Qt::Key_PageDown, Qt::NoModifier);
}

// Milliseconds from each press to its word painted.
std::vector<double> timePresses(GameWindow *game, int presses)
{
    auto *word = game->findChild<QLabel *>(QStringLiteral("xianshibiaoqian"));
    QElapsedTimer clock;
    clock.start();
    PaintClock painted(word, clock);
    std::vector<double> times;
    constexpr int warmUp = 5;
    for (int i = 0; i < warmUp + presses; ++i) {
        const qint32 answeredBefore = gameState().answered;
        painted.reset();
        const qint64 start = clock.nsecsElapsed();
        // Each press and release with a time of its own, as a keyboard sends
        // them: a press at the instant of the release before it is a repeat.
        pressPageDown(game->windowHandle(), QEvent::KeyPress, ulong(2 * i + 1) * 100);
        QElapsedTimer waited;
        waited.start();
        while (painted.paintedAt() < 0 && waited.elapsed() < 5000)
            QCoreApplication::processEvents();
        pressPageDown(game->windowHandle(), QEvent::KeyRelease, ulong(2 * i + 2) * 100);
        if (painted.paintedAt() < 0 || gameState().answered != answeredBefore + 1
            || !word->text().startsWith(QStringLiteral("词语")))
            qFatal("press %d did not draw and paint a word", i);
        if (i >= warmUp)
            times.push_back(double(painted.paintedAt() - start) / 1e6);
    }
    return times;
}

void report(const char *what, const std::vector<double> &times)
{
    const Spread spread = spreadOf(times);
    std::printf("%-44s median %7.3f ms   worst %7.3f ms   (best %.3f, %zu presses)\n", what, spread.median,
                spread.highest, spread.lowest, times.size());
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir screenFolder;
    const QString screens = screenFolder.filePath(QStringLiteral("screens.json"));
    QFile config(screens);
    if (!config.open(QIODevice::WriteOnly)
        || config.write(R"({ "screens": [ { "name": "projector", "x": 0, "y": 0, "width": 1920, "height": 1080,
                             "logicalDpi": 96, "logicalBaseDpi": 96 } ] })") < 0)
        qFatal("cannot write %s", qPrintable(screens));
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toUtf8());
    QApplication application(argc, argv);
    const int wordCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int presses = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;

    QTemporaryDir folder;
    enterGameBank(folder, wordCount);
    std::printf("key press to new word painted, word bank of %d words\n", wordCount);

    auto *game = new GameWindow;
    game->created();
    if (game->destroyRequested() || gameState().wordcount != wordCount)
        qFatal("the set-up failed");
    game->show();
    QApplication::setActiveWindow(game);
    if (!QTest::qWaitForWindowActive(game))
        qFatal("the game window did not become active");

    report("in the window (898 x 570)", timePresses(game, presses));

    QTest::keyClick(game->windowHandle(), Qt::Key_F11);
    QTest::qWait(50);
    if (!game->isFullScreen() || game->width() != 1920)
        qFatal("the full-screen view did not open");
    report("full screen (1920 x 1080)", timePresses(game, presses));

    delete game;
    releaseGameState();
    return 0;
}
