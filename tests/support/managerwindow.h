#pragma once

#include "tests/support/tempwordbank.h"

#include <QList>
#include <QStringList>

#include <functional>

class QLineEdit;
class QTableView;
class QWidget;
class WordBankWindow;

// The word bank manager in tests.

// The rows of a list: 编号, 词语 and 字数 each.
using ListedRows = QList<QStringList>;

// Loads the manager modally and runs `body` on it once it shows (and is the
// active window); it is closed after the body if still open. Returns whether
// it showed.
bool runManager(const std::function<void(WordBankWindow *)> &body);

// The rows the manager's list `xinxi` shows.
ListedRows listedRows(QWidget *manager);

// The bank as the manager lists it when it opens: highest ID first.
ListedRows newestFirstRows(const TempWordBank &bank);

// The manager's controls that the tests read and write, by their names.
QLineEdit *ciyu(QWidget *manager);
QLineEdit *zishu(QWidget *manager);
QTableView *xinxi(QWidget *manager);
// The text of the count label.
QString tiaoshu(QWidget *manager);

// Forgets what an earlier manager left in the game state (its record set,
// count and selection), as a program that has just started has it.
void forgetManagerState();
