#pragma once

class QObject;

// The sounds a game makes.
enum class SoundCue {
    Tick,    // each second while the countdown shows
    End,     // the time is up, as the results open
    Guessed, // "正确"
    Passed,  // "跳过"
};

// Everything the game asks of sound. Playing never blocks and never shows a
// message: without an audio device or audio system the game runs silent.
// The sound can be switched off; it stays off until switched on again, and
// is on when the program starts.
class Sound
{
public:
    virtual ~Sound() = default;

    // Gets the sounds ready for a game window that opens, so that the first
    // cue plays without delay. The loaded sounds belong to `owner` and go
    // with it; cues played after that are silent until the next load.
    virtual void load(QObject *owner) = 0;

    // Plays `cue` unless the sound is off, and returns at once.
    void play(SoundCue cue)
    {
        if (!m_muted)
            output(cue);
    }

    bool muted() const { return m_muted; }
    void setMuted(bool muted) { m_muted = muted; }

protected:
    // Sends a cue to the speakers, or wherever the implementation plays it.
    virtual void output(SoundCue cue) = 0;

private:
    bool m_muted = false;
};
