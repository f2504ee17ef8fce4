#pragma once

#include "platform/sound.h"

#include <QList>
#include <QStringList>

class QObject;

// Stands in for the program's sound in tests: records the cues that would
// have sounded (none while the sound is off) and every load, and plays
// nothing.
class RecordingSound final : public Sound
{
public:
    void load(QObject *owner) override { loadedFor.append(owner); }

    // The recorded cues by name: "tick", "end", "guessed", "passed".
    QStringList cueNames() const;

    QList<SoundCue> cues;
    // The owner of each load, in order; only to compare with.
    QList<const QObject *> loadedFor;

protected:
    void output(SoundCue cue) override { cues.append(cue); }
};
