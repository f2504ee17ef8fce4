#pragma once

#include "game/roundhistory.h"
#include "platform/programwindow.h"

class QLabel;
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

    void created() override;

private:
    QLabel *zonggong;
    QLabel *zhengque;
    QLabel *caizhonglv;
    RecapList *huiguliebiao = nullptr;
};
