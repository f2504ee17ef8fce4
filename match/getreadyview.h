#pragma once

#include "match/matchviewdata.h"

#include <QWidget>

class QLabel;
class QTimer;

// The screen before a team's round, shown in the game window or its
// full-screen view: the team's name in its colour, "第N轮", the decks, and
// "按 PageDown 开始". PageDown, Right, Down, Enter or a click starts a count
// of 3, 2, 1, one a second, drawn as the game draws its countdown; after the
// 1 the round may begin. Held down, a key starts the count once; the keys it
// takes are its own while it shows, even where the window behind it has
// shortcuts for them.
//
// It covers its parent and follows its size: everything on it grows with the
// height, so that full screen the team's name is read from the back of a room.
class GetReadyView final : public QWidget
{
    Q_OBJECT
public:
    GetReadyView(const GetReadyInfo &info, QWidget *parent);

    // Starts the count, as PageDown does; while counting it does nothing.
    void start();
    // One second of the count; the view's timer calls it every second.
    void tick();

    bool isCounting() const { return m_count > 0; }
    // The number on show while counting (3, 2, 1), 0 before the count.
    int count() const { return m_count; }

signals:
    // The count began: 3 shows.
    void countStarted();
    // `number` (3, 2 or 1) now shows.
    void counted(int number);
    // The count is over: the round may begin. Raised once.
    void roundMayBegin();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut();
    void showCount();

    QLabel *duiming;  // the team's name
    QLabel *lunci;    // "第N轮"
    QLabel *cizu;     // the decks
    QLabel *tishi;    // "按 PageDown 开始"
    QLabel *daoshu;   // 3, 2, 1
    QTimer *jishiqi;  // one second per number
    int m_count = 0;
    bool m_over = false;
};
