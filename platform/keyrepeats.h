#pragma once

#include <QHash>
#include <QtGlobal>

// Tells a key's first press from the presses that only repeat it while it is
// held down, whatever the timing of the events that report them.
//
// The window system may say so itself (the event is marked as a repeat), but
// under X11 it reports a held key as a release and a press, and the press is
// recognised as a repeat only when it is already queued behind its release:
// a busy moment breaks that. So a press counts as a repeat too when
// - the key is already down (no release came since its last press), or
// - it follows a release of the same key with the same timestamp.
// A key that stayed "down" for longer than a held key repeats (its release
// went to another program, say) counts as pressed afresh.
class KeyRepeats
{
public:
    // Timestamps in milliseconds as the window system gives them; 0: unknown.
    // Returns true when the press only repeats a key held down.
    bool press(quint32 key, quint64 timestamp, bool markedAsRepeat);
    void release(quint32 key, quint64 timestamp, bool markedAsRepeat);
    // Every key counts as up again: the program no longer sees the keyboard
    // (another program has it), so it would miss their releases.
    void forgetAll();

    bool isDown(quint32 key) const;

    // A held key repeats many times a second; a key "down" this long without
    // a word from it lost its release.
    static constexpr quint64 staleAfterMs = 1500;

private:
    struct State
    {
        bool down = false;
        quint64 lastPress = 0;   // the timestamp of its last press or repeat
        quint64 lastRelease = 0; // the timestamp of its last real release
        bool releaseKnown = false;
    };
    QHash<quint32, State> m_keys;
};
