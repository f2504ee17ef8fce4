#include "platform/messagebox.h"

#include "platform/shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QSpacerItem>

namespace {

QMessageBox::Icon iconFor(int flags)
{
    switch (flags & 0x70) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The width a window needs for the desktop to draw `caption` whole in its
// title bar: the caption in a bold title font, beside the window's icon and
// up to three frame buttons, each about two lines of text high.
int captionRoom(const QString &caption)
{
    QFont title = QApplication::font();
    title.setBold(true);
    const QFontMetrics metrics(title);
    return metrics.horizontalAdvance(caption) + 4 * 2 * metrics.height();
}

} // namespace

QMessageBox *buildMessageBox(const QString &text, int flags, const QString &caption)
{
    // A message box belongs to no window: it is application modal so that
    // every program window is blocked while it shows.
    auto *box = new QMessageBox(iconFor(flags), caption, text, QMessageBox::NoButton, nullptr);
    box->setWindowModality(Qt::ApplicationModal);
    // A reason or a typed word is shown as it is, never as markup.
    box->setTextFormat(Qt::PlainText);
    if ((flags & 0x0f) == Shell::OkCancel) {
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setEscapeButton(QMessageBox::Cancel);
    } else {
        // Its one button is also what Esc and the close box answer.
        box->setStandardButtons(QMessageBox::Ok);
    }
    box->setDefaultButton(QMessageBox::Ok);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    if (QAbstractButton *cancel = box->button(QMessageBox::Cancel))
        cancel->setText(QStringLiteral("取消"));
    // A short text makes a box so narrow that the desktop cuts its caption
    // to "…"; a row as wide as the caption needs keeps it wider. The box
    // sizes itself to its layout each time it shows.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout()))
        grid->addItem(new QSpacerItem(captionRoom(caption), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

int messageBoxAnswer(const QMessageBox &box)
{
    return box.clickedButton() == box.button(QMessageBox::Ok) ? Shell::Ok : Shell::Cancel;
}
