/*
 * Builds the labels and buttons of the match's screens and sets their fonts, colours and sizes,
 * and gives the key test the screens share. The functions are free and keep no state. roomLabel
 * and roomButton make widgets owned by `parent`. fitRoomText and sizeRoomButton set fonts and
 * minimum sizes on widgets already made, and the windows call them again whenever their size
 * changes.
 */
#include "match/roomtext.h"

#include "game/gamefont.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

QLabel *roomLabel(const char *name, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(name));
    // Team names and words are shown as typed, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(false);
    label->setFocusPolicy(Qt::NoFocus);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

void setRoomText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setAccessibleName(text);
}

void fitRoomText(QLabel *label, int width, int largest, int smallest)
{
    QFont font = heitiBold(largest);
    // The fitted size is never below the smaller of `smallest` and `largest`. For example, with
    // largest 60 and smallest 50, a fit of 40 gives 50. If `smallest` exceeds `largest`, the floor
    // becomes `largest`.
    const int size = std::max(std::min(smallest, largest), pixelSizeToFit(font, label->text(), width, largest));
    font.setPixelSize(size);
    label->setFont(font);
    // The minimum height follows the chosen font, so a smaller font does not leave a tall label
    // and a larger one is not clipped.
    label->setMinimumHeight(QFontMetrics(font).height());
}

QPushButton *roomButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setAccessibleName(text);
    // Enter is left to the screens' own key handling, so the button does not take it as a default.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    // Read from afar: which button the next PageDown chooses shows at a glance.
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #f4f4f4; color: black; border: 2px solid #808080; border-radius: 6px; padding: 0.2em 0.8em; }"
        "QPushButton:focus { background: #dcebfa; border: 4px solid #1565c0; }"
        "QPushButton:pressed { background: #c4daf2; }"));
    return button;
}

void sizeRoomButton(QPushButton *button, int pixelSize)
{
    QFont font = heitiBold(pixelSize);
    button->setFont(font);
    const QFontMetrics metrics(font);
    // The text gets a pixel size of padding on each side. For example, at 30 pixels the button is
    // 60 wider than its text and 23 taller than one line.
    button->setMinimumSize(metrics.horizontalAdvance(button->text()) + 2 * pixelSize,
                           metrics.height() + pixelSize / 2 + 8);
}

QColor hintGrey()
{
    return QColor(0x50, 0x50, 0x50);
}

void paintWhite(QWidget *screen)
{
    QPalette background = screen->palette();
    background.setColor(QPalette::Window, Qt::white);
    screen->setPalette(background);
    screen->setAutoFillBackground(true);
}

bool isPlainKey(const QKeyEvent *event)
{
    // The keypad flag is masked out so keypad Enter or arrows count as plain. Shift, Ctrl, Alt or
    // Meta make the press not plain.
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
