#include "platform/keyrepeats.h"

bool KeyRepeats::press(quint32 key, quint64 timestamp, bool markedAsRepeat)
{
    State &state = m_keys[key];
    bool repeat = markedAsRepeat;
    if (!repeat && state.down) {
        // Held since its last press, unless that was so long ago that its
        // release must have gone elsewhere.
        const quint64 since = timestamp > state.lastPress ? timestamp - state.lastPress : state.lastPress - timestamp;
        const bool stale = timestamp != 0 && state.lastPress != 0 && since > staleAfterMs;
        repeat = !stale;
    }
    if (!repeat && !state.down && state.releaseKnown && timestamp != 0 && timestamp == state.lastRelease)
        repeat = true; // a release and a press at the same instant: the key never went up
    state.down = true;
    state.lastPress = timestamp;
    state.releaseKnown = false;
    return repeat;
}

void KeyRepeats::release(quint32 key, quint64 timestamp, bool markedAsRepeat)
{
    // A release marked as a repeat is the other half of a repeated press:
    // the key stays down.
    if (markedAsRepeat)
        return;
    State &state = m_keys[key];
    state.down = false;
    state.lastRelease = timestamp;
    state.releaseKnown = true;
}

void KeyRepeats::forgetAll()
{
    m_keys.clear();
}

bool KeyRepeats::isDown(quint32 key) const
{
    return m_keys.value(key).down;
}
