/*
 * Drives the word bank manager in tests. runManager creates a WordBankWindow, runs the test body
 * from inside its modal loop and closes the window afterwards. The other helpers read the
 * manager's list and fields by object name, or build the rows expected from a TempWordBank.
 * forgetManagerState clears what a manager leaves in the shared game state.
 */
#include "tests/support/managerwindow.h"

#include "app/gamestate.h"
#include "platform/windows.h"
#include "wordbank/wordbankwindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTimer>

bool runManager(const std::function<void(WordBankWindow *)> &body)
{
    bool shown = false;
    auto *window = new WordBankWindow;
    QTimer::singleShot(0, window, [&, window] {
        QPointer<WordBankWindow> manager = window;
        // shown is true only if the window is both the active modal widget and visible when the
        // body starts. Unlike runGame, this does not wait for the window to become active.
        shown = QApplication::activeModalWidget() == window && window->isVisible();
        QApplication::setActiveWindow(window);
        body(window);
        if (manager && !manager->destroyRequested())
            manager->close();
    });
    loadModally(window);
    return shown;
}

ListedRows listedRows(QWidget *manager)
{
    // Reads the first three columns of each model row as text, in model order.
    const QAbstractItemModel *model = xinxi(manager)->model();
    ListedRows rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append({model->index(row, 0).data().toString(), model->index(row, 1).data().toString(),
                     model->index(row, 2).data().toString()});
    return rows;
}

ListedRows newestFirstRows(const TempWordBank &bank)
{
    ListedRows rows;
    // Prepending reverses bank.rows(): rows with IDs 1, 2, 3 come out as 3, 2, 1.
    for (const TempWordBank::Row &row : bank.rows())
        rows.prepend({QString::number(row.id), row.word, row.count});
    return rows;
}

QLineEdit *ciyu(QWidget *manager)
{
    return manager->findChild<QLineEdit *>(QStringLiteral("ciyu"));
}

QLineEdit *zishu(QWidget *manager)
{
    return manager->findChild<QLineEdit *>(QStringLiteral("zishu"));
}

QTableView *xinxi(QWidget *manager)
{
    return manager->findChild<QTableView *>(QStringLiteral("xinxi"));
}

QString tiaoshu(QWidget *manager)
{
    return manager->findChild<QLabel *>(QStringLiteral("tiaoshu"))->text();
}

void forgetManagerState()
{
    GameState &state = gameState();
    // Zero and an empty selection are what a freshly started program holds.
    state.recordset = 0;
    state.wordcount = 0;
    state.selectedid.clear();
}
