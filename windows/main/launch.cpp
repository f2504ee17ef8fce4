/*
 * Passes each launch straight on to the game, match and word bank window functions with the same
 * arguments.
 */
#include "windows/main/launch.h"

#include "game/gamewindow.h"
#include "match/matchflow.h"
#include "wordbank/wordbankwindow.h"

void launchGame(QWidget *owner)
{
    playGame(owner);
}

void launchWordBank(QWidget *owner)
{
    manageWordBank(owner);
}

void launchMatch(QWidget *owner, std::optional<qint32> minutes)
{
    playMatch(owner, minutes);
}
