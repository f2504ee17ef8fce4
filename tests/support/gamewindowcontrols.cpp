#include "tests/support/gamewindowcontrols.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

template<typename T>
T *control(QWidget *game, const char *name)
{
    T *found = game->findChild<T *>(QString::fromUtf8(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

} // namespace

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
