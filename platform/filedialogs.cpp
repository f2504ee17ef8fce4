/*
 * Keeps the FileDialogs the program reaches through fileDialogs(). It starts with a silent set
 * whose file dialogs return empty, as if cancelled, and whose progress window ignores values and
 * never reports a cancel.
 */
#include "platform/filedialogs.h"

namespace {

// Used before the program installs the real dialogs: every dialog is
// cancelled and progress is not shown.
class SilentProgress final : public ProgressDialog
{
public:
    void setValue(int) override {}
    bool wasCanceled() const override { return false; }
};

class SilentFileDialogs final : public FileDialogs
{
public:
    QStringList chooseFilesToOpen(const QString &, const QString &, const QStringList &) override { return {}; }
    QString chooseFileToSave(const QString &, const QString &, const QStringList &, const QString &) override
    {
        return {};
    }
    std::unique_ptr<ProgressDialog> openProgress(const QString &, const QString &, int) override
    {
        return std::make_unique<SilentProgress>();
    }
};

SilentFileDialogs silentFileDialogs;
FileDialogs *current = &silentFileDialogs;

} // namespace

FileDialogs &fileDialogs()
{
    return *current;
}

FileDialogs *setFileDialogs(FileDialogs *replacement)
{
    FileDialogs *previous = current;
    // Null brings back the silent set, so the pointer is never null and fileDialogs() can always
    // dereference it.
    current = replacement ? replacement : &silentFileDialogs;
    return previous;
}
