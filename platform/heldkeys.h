#pragma once

#include "platform/keyrepeats.h"

#include <QObject>
#include <QPointer>

class QKeyEvent;

// A key held down counts once, in every window of the program: the presses
// that only repeat a held key (see KeyRepeats) never reach a shortcut, never
// close, accept or click anything. Only a text box or a list that has the
// focus still gets them for the keys that move or type there, as players
// expect when they hold Backspace or an arrow key.
//
// One filter for the whole program, on the application object; every window
// of the program makes sure it is there.
class HeldKeys final : public QObject
{
    Q_OBJECT
public:
    // Installs the program's filter once; later calls do nothing.
    static void ensureInstalled();
    // Whether this press only repeats a held key, as the filter decided on
    // its way in, or as the window system marked it. A window that acts on
    // the presses that its list or text box passes on to it asks here: under
    // X11 a repeat is often not marked.
    static bool repeatsAHeldKey(const QKeyEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit HeldKeys(QObject *parent);

    // Whether this press is a repeat; decided once per press, however many
    // objects it is offered to on its way.
    bool isRepeat(QObject *watched, QKeyEvent *event);
    // True when `event` is the one last decided, offered to the next object
    // on its way.
    bool isSameEvent(const QObject *watched, const QKeyEvent *event) const;
    void remember(QObject *watched, const QKeyEvent *event, bool repeat);
    static bool reachesTheFocus(const QKeyEvent *event);
    static quint32 keyOf(const QKeyEvent *event);

    struct Decided
    {
        const QEvent *event = nullptr;
        int type = 0;
        quint32 key = 0;
        quint64 timestamp = 0;
        bool markedAsRepeat = false;
        QPointer<QObject> receiver;
        bool repeat = false;
    };
    KeyRepeats m_repeats;
    Decided m_last;    // the key event decided last
    Decided m_pending; // a press that asked for shortcuts and may follow as a key press
};
