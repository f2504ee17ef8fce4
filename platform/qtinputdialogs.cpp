#include "platform/qtinputdialogs.h"

#include "platform/windowplacement.h"

#include <QGuiApplication>
#include <QInputDialog>

namespace {

void prepare(QInputDialog &dialog, const QString &caption, const QString &label)
{
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
}

// The dialog waits for the player: the ordinary cursor, also when a
// command with the busy one asks.
bool run(QInputDialog &dialog)
{
    placeOver(&dialog, frontWindow());
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (busy)
        QGuiApplication::restoreOverrideCursor();
    return accepted;
}

} // namespace

std::optional<QString> QtInputDialogs::askText(const QString &caption, const QString &label, const QString &text)
{
    QInputDialog dialog;
    prepare(dialog, caption, label);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(text);
    if (!run(dialog))
        return std::nullopt;
    return dialog.textValue();
}

int QtInputDialogs::chooseOne(const QString &caption, const QString &label, const QStringList &choices, int current)
{
    if (choices.isEmpty())
        return -1;
    QInputDialog dialog;
    prepare(dialog, caption, label);
    dialog.setComboBoxItems(choices);
    dialog.setComboBoxEditable(false);
    dialog.setTextValue(choices.value(current, choices.first()));
    if (!run(dialog))
        return -1;
    // Two choices may read alike; the one shown is the one the combo box has.
    const QString chosen = dialog.textValue();
    if (choices.value(current) == chosen)
        return current;
    return int(choices.indexOf(chosen));
}
