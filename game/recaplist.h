#pragma once

#include "game/roundhistory.h"

#include <QScrollArea>

class QVBoxLayout;

// The round's words under the totals of the results page, one row each in
// the order they were shown: guessed ones dark green, passed ones grey, the
// last unanswered one black. It scrolls with the mouse wheel when it is
// taller than its place, and never takes the keyboard focus, so that Esc
// still closes the results at once.
class RecapList final : public QScrollArea
{
    Q_OBJECT
public:
    RecapList(const RoundHistory &history, int width, QWidget *parent);

    // The height that shows every row without scrolling.
    int fullHeight() const { return m_fullHeight; }

    static QColor guessedColour();
    static QColor passedColour();
    // A row's colour for its outcome; `unanswered` for the word on screen
    // when the time ran out.
    static QColor outcomeColour(WordOutcome outcome, const QColor &unanswered);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitRows();

    QVBoxLayout *m_rows;
    int m_fullHeight = 0;
};
