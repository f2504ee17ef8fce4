#pragma once

#include "match/matchviewdata.h"
#include "platform/programwindow.h"

class QLabel;
class QPushButton;
class QScreen;
class RecapGrid;

// "本轮回顾": the words of the round just played, as on the results page
// (✓ guessed, ✗ passed, ○ on screen when the time ran out), to be put right
// before the round counts. A click on a row, or Space on the current one,
// turns ✓ into ✗ and back (○ into ✓, ✗, then ○ again); Up and Down move
// between the rows. The round's points follow every change. "确认", Enter or
// PageDown commits the words as they stand.
//
// From a clicker alone: PageUp moves to the next row, B turns it, PageDown
// commits. Keys act on the press, never on a held key's repeats.
//
// The round was played, so it always counts: closing the window with Esc or
// its close box commits it as shown, as "确认" does.
class RoundReviewWindow final : public ProgramWindow
{
    Q_OBJECT
public:
    explicit RoundReviewWindow(const RoundReviewInfo &info, QWidget *owner = nullptr);

    // Before the window is loaded: it comes up full screen on `screen`, laid
    // out for a room. Null keeps it a window.
    void setFullScreenOn(QScreen *screen);

    const RoundHistory &words() const { return m_info.words; }
    int points() const;
    // Turns the row at `row` as a click on it does.
    void flip(int row);
    // Commits the words as they stand and closes the window, as "确认" does.
    void confirm();

signals:
    void pointsChanged(int points);
    // The round's words as committed; raised once, when "确认" is chosen or
    // the window is closed.
    void confirmed(const RoundHistory &words);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void willBeDestroyed() override;

private:
    void layOut();
    void showPoints();
    void commit();

    RoundReviewInfo m_info;
    QList<WordOutcome> m_asPlayed; // each row as the round left it
    QLabel *duiming;      // the team's name
    QLabel *lunci;        // "第N轮"
    QLabel *defen;        // "本轮得分：N"
    RecapGrid *huiguliebiao;
    QLabel *tishi;        // how to put a row right
    QPushButton *querenbtn; // "确认"
    bool m_committed = false;
};
