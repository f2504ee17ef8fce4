/*
 * Qt's file dialogs and a progress dialog behind the program's dialog interfaces. Each has no
 * owner window and is application modal. The open and save calls return an empty result when the
 * player cancels. openProgress returns a dialog that the caller steps forward piece by piece and
 * polls for Cancel; destroying it closes the dialog.
 */
#include "platform/qtfiledialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QProgressDialog>

namespace {

void prepare(QFileDialog &dialog, const QString &caption, const QStringList &filters)
{
    dialog.setWindowTitle(caption);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setNameFilters(filters);
}

class QtProgressDialog final : public ProgressDialog
{
public:
    QtProgressDialog(const QString &caption, const QString &label, int maximum)
        : m_dialog(label, QStringLiteral("取消"), 0, maximum)
    {
        m_dialog.setWindowTitle(caption);
        m_dialog.setWindowModality(Qt::ApplicationModal);
        // It shows at once: the caller opens it only for long work.
        m_dialog.setMinimumDuration(0);
        // Reaching the maximum neither hides nor resets the dialog: it stays until its owner
        // destroys it.
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_dialog.setValue(0);
        m_dialog.show();
        // Painted before the caller's long work begins.
        QCoreApplication::processEvents();
    }

    void setValue(int value) override
    {
        m_dialog.setValue(value);
        // QProgressDialog lets events through only when its value changes;
        // the windows must repaint and Cancel must work after every piece.
        QCoreApplication::processEvents();
    }

    bool wasCanceled() const override { return m_dialog.wasCanceled(); }

private:
    QProgressDialog m_dialog;
};

} // namespace

QStringList QtFileDialogs::chooseFilesToOpen(const QString &caption, const QString &folder,
                                             const QStringList &filters)
{
    QFileDialog dialog(nullptr, caption, folder);
    prepare(dialog, caption, filters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // An empty list when the dialog is cancelled.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QString QtFileDialogs::chooseFileToSave(const QString &caption, const QString &suggestedPath,
                                        const QStringList &filters, const QString &defaultSuffix)
{
    QFileDialog dialog(nullptr, caption);
    prepare(dialog, caption, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // Preselects both the folder and the name from the suggested path.
    dialog.selectFile(suggestedPath);
    // Cancelled, or accepted with nothing chosen: an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

std::unique_ptr<ProgressDialog> QtFileDialogs::openProgress(const QString &caption, const QString &label, int maximum)
{
    return std::make_unique<QtProgressDialog>(caption, label, maximum);
}
