#include "game/recapgrid.h"

#include "game/gamefont.h"
#include "game/recap.h"
#include "game/recaplist.h"

#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>

namespace {

QFont rowFont(int pixelSize)
{
    QFont font = heitiBold(pixelSize);
    font.setBold(false);
    return font;
}

// The space around a row's text: a little above and below, and between the
// columns.
int rowPadding(int pixelSize)
{
    return std::max(2, pixelSize / 8);
}

int columnGap(int pixelSize)
{
    return std::max(12, pixelSize * 3 / 2);
}

} // namespace

RecapGrid::RecapGrid(const RoundHistory &history, QWidget *parent)
    : QListWidget(parent)
    , m_history(history)
{
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setMovement(QListView::Static);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No scroll bar takes room from the columns; the current row is always
    // scrolled into sight.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    // The rows stand on the window's own background.
    viewport()->setAutoFillBackground(false);
    for (const ShownWord &shown : history) {
        auto *item = new QListWidgetItem(recapRowText(shown), this);
        item->setForeground(RecapList::outcomeColour(shown.outcome, Qt::black));
    }
    fitRows();
}

void RecapGrid::setPixelSizes(int smallest, int largest)
{
    m_smallest = std::max(1, smallest);
    m_largest = std::max(m_smallest, largest);
    fitRows();
}

void RecapGrid::setOutcome(int row, WordOutcome outcome)
{
    if (row < 0 || row >= m_history.size())
        return;
    m_history[row].outcome = outcome;
    QListWidgetItem *shown = item(row);
    shown->setText(recapRowText(m_history[row]));
    shown->setForeground(RecapList::outcomeColour(outcome, Qt::black));
    // ✓ and ✗ are as wide as each other, ○ too: the columns stay as they are.
}

void RecapGrid::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    fitRows();
}

bool RecapGrid::fitsAt(int pixelSize) const
{
    // The list's own size: while it is being resized its viewport may still
    // have the old one.
    const QSize area = contentsRect().size();
    const QFontMetrics metrics(rowFont(pixelSize));
    const int rowHeight = metrics.height() + 2 * rowPadding(pixelSize);
    // The view starts a new column before a row that would reach its last
    // line: a pixel kept free.
    const int perColumn = std::max(1, (area.height() - 1) / rowHeight);
    if (rowHeight > area.height() - 1)
        return false;
    int widest = 0;
    for (const ShownWord &shown : m_history)
        widest = std::max(widest, metrics.horizontalAdvance(recapRowText(shown)));
    const int columns = (int(m_history.size()) + perColumn - 1) / perColumn;
    const int columnWidth = widest + columnGap(pixelSize);
    // Each row's box, its gap to the next column included, lies in sight.
    return columns * columnWidth <= area.width();
}

void RecapGrid::fitRows()
{
    int size = m_largest;
    while (size > m_smallest && !fitsAt(size))
        --size;
    m_rowPixelSize = size;
    const QFont font = rowFont(size);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const ShownWord &shown : m_history)
        widest = std::max(widest, metrics.horizontalAdvance(recapRowText(shown)));
    // Every row as tall and as wide as the widest, so that the columns line
    // up; a row never elides its word.
    const QSize cell(widest + columnGap(size), metrics.height() + 2 * rowPadding(size));
    for (int row = 0; row < count(); ++row) {
        item(row)->setFont(font);
        item(row)->setSizeHint(cell);
    }
    setFont(font);
    doItemsLayout();
}
