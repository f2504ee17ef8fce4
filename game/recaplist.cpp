#include "game/recaplist.h"

#include "game/gamefont.h"
#include "game/recap.h"

#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QLabel *recapRow(const ShownWord &shown, const QFont &font, QWidget *parent)
{
    auto *row = new QLabel(parent);
    // A word is shown as stored, never read as markup.
    row->setTextFormat(Qt::PlainText);
    row->setText(recapRowText(shown));
    row->setFont(font);
    // A word too long for the row goes on over a second line.
    row->setWordWrap(true);
    row->setFocusPolicy(Qt::NoFocus);
    QPalette palette = row->palette();
    palette.setColor(QPalette::WindowText,
                     RecapList::outcomeColour(shown.outcome, palette.color(QPalette::WindowText)));
    row->setPalette(palette);
    return row;
}

} // namespace

RecapList::RecapList(const RoundHistory &history, int width, QWidget *parent)
    : QScrollArea(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    // The rows stand on the window's own background.
    viewport()->setAutoFillBackground(false);

    auto *rows = new QWidget;
    rows->setAutoFillBackground(false);
    m_rows = new QVBoxLayout(rows);
    // The rows' size is set from their width alone, in fitRows().
    m_rows->setSizeConstraint(QLayout::SetNoConstraint);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(2);
    QFont font = heitiBold(14);
    font.setBold(false);
    for (const ShownWord &shown : history)
        m_rows->addWidget(recapRow(shown, font, rows));
    setWidget(rows);

    m_fullHeight = m_rows->totalHeightForWidth(width);
    resize(width, m_fullHeight);
}

void RecapList::resizeEvent(QResizeEvent *event)
{
    fitRows();
    QScrollArea::resizeEvent(event);
}

void RecapList::fitRows()
{
    // As wide as the list, or narrower by the scroll bar when the rows are
    // too tall for it; a long word takes a second line rather than being cut.
    // The scroll bar is decided here, once, so it never shows for a moment
    // when every row fits.
    int rowsWidth = width() - 2 * frameWidth();
    int rowsHeight = m_rows->totalHeightForWidth(rowsWidth);
    const bool scrolls = rowsHeight > height() - 2 * frameWidth();
    if (scrolls) {
        rowsWidth -= verticalScrollBar()->sizeHint().width();
        rowsHeight = m_rows->totalHeightForWidth(rowsWidth);
    }
    setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    widget()->resize(rowsWidth, rowsHeight);
}

QColor RecapList::guessedColour()
{
    return QColor(0x00, 0x64, 0x00);
}

QColor RecapList::passedColour()
{
    // Grey, still readable on the dialog background.
    return QColor(0x60, 0x60, 0x60);
}

QColor RecapList::outcomeColour(WordOutcome outcome, const QColor &unanswered)
{
    switch (outcome) {
    case WordOutcome::Guessed:
        return guessedColour();
    case WordOutcome::Passed:
        return passedColour();
    case WordOutcome::Unanswered:
        break;
    }
    return unanswered;
}
