#pragma once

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
