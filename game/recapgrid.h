#pragma once

#include "game/roundhistory.h"

#include <QListWidget>

// The round's words for a room: the rows of the results page ("✓ ", "✗ ",
// "○ " and the word, guessed ones dark green, passed ones grey), laid out in
// columns top to bottom, at the largest size up to the one set at which every
// row fits without scrolling; it scrolls across only when they do not fit
// even at the smallest size. Each row is read by a screen reader as shown.
class RecapGrid final : public QListWidget
{
    Q_OBJECT
public:
    RecapGrid(const RoundHistory &history, QWidget *parent);

    // The sizes the rows are drawn at, in pixels.
    void setPixelSizes(int smallest, int largest);
    int rowPixelSize() const { return m_rowPixelSize; }

    // Shows the word at `row` with `outcome`.
    void setOutcome(int row, WordOutcome outcome);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitRows();
    bool fitsAt(int pixelSize) const;

    RoundHistory m_history;
    int m_smallest = 14;
    int m_largest = 14;
    int m_rowPixelSize = 14;
};
