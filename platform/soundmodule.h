#pragma once

#include "platform/sound.h"

#include <QObject>

// The bridge to the module that plays the sounds with Qt Multimedia. The
// program loads that module only when a game window opens, so that Qt
// Multimedia and the audio libraries below it cost nothing at start-up.

// The loaded sounds of one game window.
class CuePlayer : public QObject
{
public:
    using QObject::QObject;
    // Starts the cue's sound and returns at once.
    virtual void play(SoundCue cue) = 0;
};

// The module's one entry point, exported under the name below: loads the
// sounds into a new player owned by `owner`.
using CreateCuePlayer = CuePlayer *(*)(QObject *owner);
inline constexpr char createCuePlayerName[] = "caici_create_cue_player";
// The module's file name without the system's suffix.
inline constexpr char soundModuleName[] = "caici-sound";
