// Times what is heard: how long from the call that plays a cue to the start
// of its sound on a sound server. It starts a PulseAudio server of its own
// with a null sink (nothing reaches a speaker, no other server is touched),
// records the sink's monitor with parec and finds where each sound starts
// (the first sample above 300 after at least 50 ms of silence).
//
// bench_cuetiming [count] [rest]: each kind of cue played `count` times (50 unless
// given), spaced so that no two sounds overlap; prints the median and the
// worst time from call to sound for each kind, and how many were never heard.
//
// bench_cuetiming game [rest]: plays a whole 1-minute game on a generated bank with
// the real game window and its own timer, pressing "正确" and "跳过" on a
// script (eight presses 1.37 s apart, five 2.17 s apart, three during the
// last ten seconds), and prints every cue the window played with the time it
// was played and when its sound started.
//
// With "rest" after either, the recorder asks the sink for no latency, so
// that it plays with the large one it rests at, as a sound card does on a
// quiet desktop (the way the game's fault showed); the recording then comes
// in blocks of seconds, so the lags carry an error of the same size and only
// the distances between the sounds are exact. Otherwise the recorder asks
// for 5 ms (which the sink then plays with) and the lags are exact to a few
// milliseconds.
//
// Run it beside the sound module (the build folder); it needs pulseaudio
// and parec (pulseaudio-utils).

#include "app/gamestate.h"
#include "bench/benchbank.h"
#include "bench/benchfigures.h"
#include "game/gamewindow.h"
#include "platform/clock.h"
#include "platform/qtsound.h"
#include "platform/randomgenerator.h"
#include "platform/windows.h"
#include "tests/support/soundserver.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// What the sink plays, recorded from the start.
MonitorRecording *recording = nullptr;

const char *cueName(SoundCue cue)
{
    switch (cue) {
    case SoundCue::Tick:
        return "tick";
    case SoundCue::End:
        return "end";
    case SoundCue::Guessed:
        return "guessed";
    case SoundCue::Passed:
        return "passed";
    }
    return "?";
}

// Lets the event loop run until `at` (monotonic milliseconds).
void runUntil(double at)
{
    while (monotonicMilliseconds() < at) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(300);
    }
}

// The program's sound, noting when each cue was asked for.
class TimedSound final : public Sound
{
public:
    explicit TimedSound(Sound &sound)
        : m_sound(sound)
    {
    }
    void load(QObject *owner) override { m_sound.load(owner); }

    struct Call
    {
        SoundCue cue;
        double at;
    };
    std::vector<Call> calls;

protected:
    void output(SoundCue cue) override
    {
        calls.push_back({cue, monotonicMilliseconds()});
        m_sound.play(cue);
    }

private:
    Sound &m_sound;
};

void printLags(const char *what, const std::vector<double> &lags, const std::vector<double> &calls = {},
               const std::vector<qint16> &sound = {}, double spacingMs = 0)
{
    std::vector<double> heard;
    for (const double lag : lags) {
        if (lag >= 0)
            heard.push_back(lag);
    }
    const Spread spread = spreadOf(heard);
    std::printf("%-8s call to sound: median %7.1f ms, worst %7.1f ms, best %7.1f ms   (%zu cues, %zu not heard)\n",
                what, spread.median, spread.highest, spread.lowest, lags.size(), lags.size() - heard.size());
    if (sound.empty())
        return;
    // How loud it is heard against the loudest sample of its file.
    std::vector<double> peaks;
    for (size_t i = 0; i < lags.size(); ++i) {
        if (lags[i] >= 0)
            peaks.push_back(recording->peakBetween(calls[i] + lags[i], calls[i] + spacingMs - 20));
    }
    int filePeak = 0;
    for (const qint16 sample : sound)
        filePeak = std::max(filePeak, std::abs(int(sample)));
    const Spread peak = spreadOf(peaks);
    std::printf("%-8s loudest sample heard: median %.0f (%.0f to %.0f), in the sound file %d\n", what, peak.median,
                peak.lowest, peak.highest, filePeak);
}

int cueLags(int count)
{
    QtSound sound(soundModuleFolders());
    QObject window;
    sound.load(&window);
    if (!sound.hasModule())
        qFatal("no sound module beside the program");
    runUntil(monotonicMilliseconds() + 1500); // whatever the module readies in the background

    // Each kind alone, one cue after another's sound has ended.
    if (!recording->recordUntil(monotonicMilliseconds(), 5000))
        qFatal("the recording stopped");
    const struct
    {
        SoundCue cue;
        double spacingMs;
    } kinds[] = {{SoundCue::Tick, 400}, {SoundCue::Guessed, 450}, {SoundCue::Passed, 450}, {SoundCue::End, 1500}};
    for (const auto &kind : kinds) {
        std::vector<double> calls;
        double next = monotonicMilliseconds() + 200;
        for (int i = 0; i < count; ++i) {
            runUntil(next);
            calls.push_back(monotonicMilliseconds());
            sound.play(kind.cue);
            next += kind.spacingMs;
        }
        runUntil(next + 2500); // the last sound, however late
        recording->recordUntil(next + 2500, 5000);
        printLags(cueName(kind.cue), lagsOf(calls, recording->onsets()), calls, sound.player()->samples(kind.cue),
                  kind.spacingMs);
    }
    return 0;
}

int wholeGame()
{
    QTemporaryDir folder;
    enterGeneratedWordBank(folder, 2000);
    createGameState();
    gameState().gameminutes = 1;
    TimedSound sound(programSound());

    double startedAt = 0;
    std::vector<double> presses;
    QTimer::singleShot(0, [&] {
        auto *game = new GameWindow(nullptr, systemClock(), gameRandomGenerator(), sound);
        startedAt = monotonicMilliseconds();
        // The presses, in seconds from the start.
        std::vector<double> script;
        for (int i = 0; i < 8; ++i)
            script.push_back(5 + 1.37 * i);
        for (int i = 0; i < 5; ++i)
            script.push_back(20 + 2.17 * i);
        for (const double at : {52.5, 54.6, 56.3})
            script.push_back(at);
        for (size_t i = 0; i < script.size(); ++i) {
            QTimer::singleShot(int(script[i] * 1000), Qt::PreciseTimer, game, [&, game, i] {
                auto *button = game->findChild<QPushButton *>(
                    QLatin1String(i % 3 == 2 ? "tiaoguobtn" : "zhengquebtn"));
                const QPointF inside(button->width() / 2.0, button->height() / 2.0);
                presses.push_back(monotonicMilliseconds());
                for (const bool down : {true, false}) {
                    QMouseEvent event(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, inside,
                                      button->mapToGlobal(inside), Qt::LeftButton,
                                      down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                    QApplication::sendEvent(button, &event);
                }
            });
        }
        // The results stay up for three seconds, then are closed as a player would.
        auto *closer = new QTimer(game);
        closer->setInterval(100);
        QObject::connect(closer, &QTimer::timeout, [closer] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (widget->inherits("ResultWindow") && widget->isVisible()) {
                    QTimer::singleShot(3000, widget, &QWidget::close);
                    closer->stop();
                }
            }
        });
        closer->start();
        loadModally(game);
        QCoreApplication::quit();
    });
    QApplication::exec();
    releaseGameState();
    recording->recordUntil(monotonicMilliseconds(), 5000);

    const std::vector<double> onsets = recording->onsets();
    std::vector<double> calls;
    for (const TimedSound::Call &call : sound.calls)
        calls.push_back(call.at);
    const std::vector<double> lags = lagsOf(calls, onsets);
    std::printf("a 1-minute game: %zu presses, %zu cues played, %zu sounds heard\n", presses.size(),
                sound.calls.size(), onsets.size());
    std::printf("%-8s %10s %10s %8s\n", "cue", "played s", "heard s", "lag ms");
    std::vector<double> answerLags, tickLags, tickOnsets;
    for (size_t i = 0; i < calls.size(); ++i) {
        const double played = (calls[i] - startedAt) / 1000;
        if (lags[i] < 0) {
            std::printf("%-8s %10.3f %10s %8s\n", cueName(sound.calls[i].cue), played, "-", "-");
            continue;
        }
        std::printf("%-8s %10.3f %10.3f %8.1f\n", cueName(sound.calls[i].cue), played,
                    (calls[i] + lags[i] - startedAt) / 1000, lags[i]);
        if (sound.calls[i].cue == SoundCue::Tick) {
            tickLags.push_back(lags[i]);
            tickOnsets.push_back(calls[i] + lags[i]);
        } else if (sound.calls[i].cue != SoundCue::End) {
            answerLags.push_back(lags[i]);
        }
    }
    std::printf("every onset heard, s from the start:");
    for (const double onset : onsets)
        std::printf(" %.2f", (onset - startedAt) / 1000);
    std::printf("\n");
    std::vector<double> gaps;
    for (size_t i = 1; i < tickOnsets.size(); ++i)
        gaps.push_back(tickOnsets[i] - tickOnsets[i - 1]);
    const Spread gap = spreadOf(gaps);
    std::printf("ticks %zu heard, gaps between them %.0f to %.0f ms; worst lag: ticks %.1f ms, answers %.1f ms\n",
                tickOnsets.size(), gap.lowest, gap.highest, spreadOf(tickLags).highest,
                spreadOf(answerLags).highest);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    PrivateSoundServer server;
    if (!server.isRunning())
        qFatal("no sound server: %s", qPrintable(server.failure()));
    server.becomeTheProcessServer();
    const bool atRest = argc > 2 && std::strcmp(argv[2], "rest") == 0;
    MonitorRecording monitor(server, atRest ? 0 : 5);
    if (!monitor.start())
        qFatal("no recording: %s", qPrintable(monitor.failure()));
    recording = &monitor;

    const bool game = argc > 1 && std::strcmp(argv[1], "game") == 0;
    const int result = game ? wholeGame() : cueLags(argc > 1 ? std::max(1, std::atoi(argv[1])) : 50);
    monitor.stop();
    return result;
}
