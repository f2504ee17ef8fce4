#pragma once

#include "tests/support/tempwordbank.h"

#include <QList>
#include <QStringList>

#include <functional>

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
