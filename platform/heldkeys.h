#pragma once

#include "platform/keyrepeats.h"

#include <QList>
#include <QObject>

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit HeldKeys(QObject *parent);

    // Whether this press is a repeat; asked once per press, however many
    // objects it passes on its way.
    bool isRepeat(QKeyEvent *event);
    static bool reachesTheFocus(const QKeyEvent *event);
    static quint32 keyOf(const QKeyEvent *event);

    struct Seen
    {
        const QEvent *event = nullptr;
        int type = 0;
        quint32 key = 0;
        quint64 timestamp = 0;
        bool repeat = false;
    };
    Seen *seen(const QKeyEvent *event, int type);
    void remember(const QKeyEvent *event, int type, bool repeat);

    KeyRepeats m_repeats;
    QList<Seen> m_seen; // the last few presses decided, newest last
};
