#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The small questions a window asks beside its message boxes: a line of
// text (a deck's name) or one of a list of choices. The program reaches them
// through inputDialogs(); a test installs a stand-in with setInputDialogs()
// that answers from what it was given.
class InputDialogs
{
public:
    virtual ~InputDialogs() = default;

    // Asks for a line of text, starting with `text`; nullopt when the player
    // cancels.
    virtual std::optional<QString> askText(const QString &caption, const QString &label, const QString &text) = 0;
    // Asks for one of `choices`, starting on `current`; its index, or -1 when
    // the player cancels.
    virtual int chooseOne(const QString &caption, const QString &label, const QStringList &choices, int current) = 0;
};

// The input dialogs in use. The program installs the Qt ones at start-up.
InputDialogs &inputDialogs();
// Installs `replacement` (not owned) and returns the previous one.
InputDialogs *setInputDialogs(InputDialogs *replacement);
