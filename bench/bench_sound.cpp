// Times what sound costs a game: the first load when a game window opens (the
// sound module found and loaded, the four sounds read), a later load for the
// next window, how long until every sound is ready to play, and one cue
// played. Prints the median of each over repeated runs.
//
// bench_sound [runs]; run it beside the sound module (the build folder). Like
// the program it does not link Qt Multimedia: the first load includes loading
// it. It plays the cues on whatever audio output there is; with none it
// measures the silent path the game takes on a machine without sound.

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

// Whether the four sounds of `owner` are loaded. Read through their
// properties, since this program does not link Qt Multimedia.
bool allReady(const QObject &owner)
{
    int ready = 0;
    for (const QObject *child : owner.findChildren<QObject *>()) {
        if (child->inherits("QSoundEffect") && child->property("status").toInt() == 2) // QSoundEffect::Ready
            ++ready;
    }
    return ready == 4;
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
    report("first load (Qt Multimedia, module, sounds)", {firstLoad});
    while (!allReady(*window) && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (!allReady(*window))
        qFatal("the sounds did not get ready");
    report("from the first load to every sound ready", {millisecondsSince(timer)});

    std::vector<double> loads, ready, plays;
    for (int i = 0; i < runs; ++i) {
        window = std::make_unique<QObject>();
        timer.restart();
        sound.load(window.get());
        loads.push_back(millisecondsSince(timer));
        while (!allReady(*window) && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (!allReady(*window))
            qFatal("the sounds did not get ready");
        ready.push_back(millisecondsSince(timer));
        for (const SoundCue cue : {SoundCue::Tick, SoundCue::Guessed, SoundCue::Passed, SoundCue::End}) {
            timer.restart();
            sound.play(cue);
            plays.push_back(millisecondsSince(timer));
            QCoreApplication::processEvents();
        }
    }
    report("load for the next game window", loads);
    report("from that load to every sound ready", ready);
    report("one cue played (the call)", plays);
    return 0;
}
