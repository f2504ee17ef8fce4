// Times what sound costs a game: the first load when a game window opens (the
// sound module found and loaded, the four sounds read, the stream to the
// sound server asked for), a later load for the next window, how long until
// the stream is open, and one cue played. Prints the median of each over
// repeated runs. (bench_cuetiming measures when the cues are heard.)
//
// bench_sound [runs]; run it beside the sound module (the build folder). Like
// the program it does not link the sound server's library: the first load
// includes loading it. It plays the cues to whatever sound server there is;
// with none it measures the silent path the game takes without sound.

#include "bench/benchfigures.h"
#include "platform/qtsound.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void report(const char *what, const std::vector<double> &times)
{
    const Spread spread = spreadOf(times);
    std::printf("%-44s median %8.3f ms   (fastest %.3f, slowest %.3f, %zu runs)\n", what, spread.median,
                spread.lowest, spread.highest, times.size());
}

// Whether the player of `sound` has its four sounds and its stream is open:
// a cue played now sounds.
bool allReady(QtSound &sound)
{
    CuePlayer *player = sound.player();
    if (!player)
        return false;
    for (const SoundCue cue : {SoundCue::Tick, SoundCue::End, SoundCue::Guessed, SoundCue::Passed}) {
        if (player->samples(cue).empty())
            return false;
    }
    sound.play(SoundCue::Tick);
    return player->sounding() > 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;

    QtSound sound(soundModuleFolders());
    auto window = std::make_unique<QObject>();
    QElapsedTimer timer;
    timer.start();
    sound.load(window.get());
    const double firstLoad = millisecondsSince(timer);
    if (!sound.hasModule())
        qFatal("no sound module beside the program");
    report("first load (module, libpulse, sounds)", {firstLoad});
    while (!allReady(sound) && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (!allReady(sound))
        std::printf("no sound server: the stream never opens, every cue is dropped\n");
    else
        report("from the first load to the stream open", {millisecondsSince(timer)});

    std::vector<double> loads, ready, plays;
    for (int i = 0; i < runs; ++i) {
        window = std::make_unique<QObject>();
        timer.restart();
        sound.load(window.get());
        loads.push_back(millisecondsSince(timer));
        while (!allReady(sound) && timer.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (allReady(sound))
            ready.push_back(millisecondsSince(timer));
        for (const SoundCue cue : {SoundCue::Tick, SoundCue::Guessed, SoundCue::Passed, SoundCue::End}) {
            timer.restart();
            sound.play(cue);
            plays.push_back(millisecondsSince(timer));
            QCoreApplication::processEvents();
        }
    }
    report("load for the next game window", loads);
    if (!ready.empty())
        report("from that load to the stream open", ready);
    report("one cue played (the call)", plays);
    return 0;
}
