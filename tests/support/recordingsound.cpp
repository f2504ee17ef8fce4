/*
 * Turns the recorded cues into their names, one name per cue and in the order they were recorded,
 * so that tests can compare them with a plain list of strings.
 */
#include "tests/support/recordingsound.h"

QStringList RecordingSound::cueNames() const
{
    QStringList names;
    for (const SoundCue cue : cues) {
        switch (cue) {
        case SoundCue::Tick:
            names.append(QStringLiteral("tick"));
            break;
        case SoundCue::End:
            names.append(QStringLiteral("end"));
            break;
        case SoundCue::Guessed:
            names.append(QStringLiteral("guessed"));
            break;
        case SoundCue::Passed:
            names.append(QStringLiteral("passed"));
            break;
        }
    }
    return names;
}
