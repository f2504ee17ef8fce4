#pragma once

#include "game/roundhistory.h"
#include "platform/programwindow.h"

class QLabel;
class QScreen;
class RecapGrid;
class RecapList;

// The results of a finished game: words answered, words guessed and the hit
// rate, read from the game state when the window is created. Below them the
// round's words, when any was shown: the window grows downward to hold them,
// up to 600 pixels, and scrolls them beyond that.
class ResultWindow final : public ProgramWindow
{
    Q_OBJECT
public:
    explicit ResultWindow(QWidget *owner = nullptr, const RoundHistory &history = {});

    // Before the window is loaded: it comes up full screen on `screen` for a
    // room, the same texts read from afar and the round's words in columns
    // as large as fit. Null leaves the window as it is.
    void setFullScreenOn(QScreen *screen);

    void created() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOutFullScreen();

    QLabel *zonggong;
    QLabel *zhengque;
    QLabel *caizhonglv;
    RecapList *huiguliebiao = nullptr;
    RoundHistory m_history;
    RecapGrid *m_roomWords = nullptr; // the round's words full screen, in huiguliebiao's stead
};
