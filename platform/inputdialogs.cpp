/*
 * Keeps the InputDialogs in use, starting with a silent set that cancels every question: nullopt
 * for text, -1 for a choice. Installing null brings the silent set back, so inputDialogs() never
 * dereferences null.
 */
#include "platform/inputdialogs.h"

namespace {

// Used before the program installs the real dialogs: every question is
// cancelled.
class SilentInputDialogs final : public InputDialogs
{
public:
    std::optional<QString> askText(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    int chooseOne(const QString &, const QString &, const QStringList &, int) override { return -1; }
};

SilentInputDialogs silentInputDialogs;
InputDialogs *current = &silentInputDialogs;

} // namespace

InputDialogs &inputDialogs()
{
    return *current;
}

InputDialogs *setInputDialogs(InputDialogs *replacement)
{
    InputDialogs *previous = current;
    current = replacement ? replacement : &silentInputDialogs;
    return previous;
}
