#pragma once

#include "match/matchviewdata.h"
#include "match/scoreboardrows.h"
#include "platform/programwindow.h"

#include <QList>

class QLabel;
class QPushButton;
class QScreen;

// "比分": every team with its points round by round and its total, the
// leader marked with ★. Between rounds it offers "下一轮：<队名>"; once the
// match is played out it shows the final standings and "获胜：<队名>", or
// "平局" and one tie-break round for the tied teams. "结束比赛" ends the match
// at any scoreboard.
//
// Keys, on the press only: Enter, PageDown, Right and Down choose the focused
// button (the first one when the board opens); PageUp, B, Left and Up move the
// focus to the next button, so that a clicker alone does everything. Esc or
// the close box leave the board without a choice: the match stays as saved.
class ScoreboardWindow final : public ProgramWindow
{
    Q_OBJECT
public:
    explicit ScoreboardWindow(const ScoreboardInfo &info, QWidget *owner = nullptr);

    // Before the window is loaded: it comes up full screen on `screen`, laid
    // out for a room. Null keeps it a window.
    void setFullScreenOn(QScreen *screen);

    const Standings &standings() const { return m_standings; }
    bool isFinal() const { return m_info.nextTeam < 0; }
    // The tied teams a tie-break round is offered to; empty when none is.
    QList<int> tieBreakTeams() const;

signals:
    // Each closes the board.
    void nextRoundChosen();
    void tieBreakChosen(const QList<int> &tiedTeams);
    void endMatchChosen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // One row of the table: the team's mark (★ or its place), name, rounds and total.
    struct Row
    {
        int team = -1; // index in the info's teams; -1 for the header row
        QLabel *mark;
        QLabel *name;
        QList<QLabel *> rounds;
        QLabel *total;
    };

    void fillTable();
    void layOut();
    void choose(QPushButton *button);
    void moveFocus();
    QList<QPushButton *> buttons() const;

    ScoreboardInfo m_info;
    Standings m_standings;
    int m_columns = 0;        // rounds shown: the match's, and one more once a tie-break was played
    QLabel *biaoti;           // "比分", "获胜：" or "平局"
    QLabel *huoshengdui;      // the winner's name, beside "获胜："
    QList<Row> m_rows;        // the header first, then the teams in the order shown
    QPushButton *xiayilunbtn = nullptr; // "下一轮：<队名>"
    QPushButton *jiasaibtn = nullptr;   // "加赛一轮"
    QPushButton *jieshubtn;             // "结束比赛"
    bool m_chosen = false;
};
