#include "tests/support/gamewindowcontrols.h"

#include "tests/support/uikeys.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

QLabel *wordLabel(QWidget *game)
{
    return control<QLabel>(game, "xianshibiaoqian");
}

QLabel *pauseLabel(QWidget *game)
{
    return control<QLabel>(game, "zanting");
}

QLabel *countdownLabel(QWidget *game)
{
    return control<QLabel>(game, "daojishi");
}

QLabel *mutedLabel(QWidget *game)
{
    return control<QLabel>(game, "jingyin");
}

QPushButton *guessedButton(QWidget *game)
{
    return control<QPushButton>(game, "zhengquebtn");
}

QPushButton *passedButton(QWidget *game)
{
    return control<QPushButton>(game, "tiaoguobtn");
}

QTimer *gameTimer(QWidget *game)
{
    return control<QTimer>(game, "时钟1");
}
