#pragma once

#include "platform/sound.h"

#include <QObject>
#include <QtGlobal>

#include <functional>
#include <vector>

// The bridge to the module that plays the sounds. The program loads that
// module only when a game window opens, so that the sound server's client
// library costs nothing at start-up.

// Where a player sends its sound: one stream to the sound server, opened
// for the game window and kept open while it lives, or a test's stand-in.
// The sound is 16-bit signed mono at the rate the player asks for.
class CueOutput
{
public:
    // Writes the next `count` samples of sound into `samples`.
    using Fill = std::function<void(qint16 *samples, qsizetype count)>;

    // Stops asking for sound before it returns.
    virtual ~CueOutput() = default;
    // Starts the output and returns at once; from then on it calls `fill`,
    // on a thread of its own, whenever it needs more sound.
    virtual void start(int sampleRate, Fill fill) = 0;
    // Whether sound written now will be heard: the output is open. False
    // while it connects and for good after it failed or lost its server.
    virtual bool isOpen() const = 0;
};

// The loaded sounds of one game window.
class CuePlayer : public QObject
{
public:
    using QObject::QObject;
    // Starts the cue's sound and returns at once.
    virtual void play(SoundCue cue) = 0;
    // The cue's loaded sound (as sent to the output), empty if it could
    // not be read; and the rate it plays at.
    virtual const std::vector<qint16> &samples(SoundCue cue) const = 0;
    virtual int sampleRate() const = 0;
    // How many cues are sounding at this moment.
    virtual int sounding() const = 0;
};

// The module's one entry point, exported under the name below: loads the
// sounds into a new player owned by `owner`, playing to `output` (which it
// takes over), or to the sound server when `output` is null.
using CreateCuePlayer = CuePlayer *(*)(QObject *owner, CueOutput *output);
inline constexpr char createCuePlayerName[] = "caici_create_mixing_cue_player";
// The module's file name without the system's suffix.
inline constexpr char soundModuleName[] = "caici-sound";
