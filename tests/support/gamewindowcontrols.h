#pragma once

#include <functional>

class GameWindow;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;

// The game window's controls that the tests read and press, by their names.
QLabel *wordLabel(QWidget *game);          // xianshibiaoqian
QLabel *pauseLabel(QWidget *game);         // zanting
QLabel *countdownLabel(QWidget *game);     // daojishi
QLabel *mutedLabel(QWidget *game);         // jingyin
QPushButton *guessedButton(QWidget *game); // zhengquebtn
QPushButton *passedButton(QWidget *game);  // tiaoguobtn
QTimer *gameTimer(QWidget *game);          // 时钟1

// Loads `game` modally, as the program does, and runs `body` once it shows
// and is active; closes it afterwards unless it asked to be destroyed.
// Returns whether it showed.
bool runGame(GameWindow *game, const std::function<void(GameWindow *)> &body);
