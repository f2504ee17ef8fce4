// The manager's word files: importing lists of words from text and CSV
// files (chosen in a file dialog or dropped on the window) and exporting the
// listed words. The work itself is WordImport's and exportWords'.

#include "wordbank/wordbankwindow.h"

#include "app/gamestate.h"
#include "platform/busycursor.h"
#include "platform/filedialogs.h"
#include "wordbank/wordbankcommands.h"
#include "wordbank/wordbankfile.h"
#include "wordbank/wordexport.h"
#include "wordbank/wordfiledrops.h"
#include "wordbank/wordfilefolder.h"
#include "wordbank/wordimport.h"
#include "wordbank/wordlistmodel.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableView>

namespace {

// An import works in pieces this long, then lets the windows repaint.
constexpr int pieceMs = 12;

QStringList wordFileFilters()
{
    return {QStringLiteral("词语文件 (*.txt *.csv)"), QStringLiteral("所有文件 (*)")};
}

// Some desktops give an edit box Ctrl+E for "end of line", as Emacs does;
// the box then keeps the key from the window's shortcut and receives it as a
// key press. Here the window's shortcuts come first.
class WindowShortcutsFirst final : public QObject
{
public:
    WindowShortcutsFirst(const QList<QAction *> &actions, QObject *parent)
        : QObject(parent)
        , m_actions(actions)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        for (QAction *action : std::as_const(m_actions)) {
            if (action->isEnabled() && action->shortcut() == pressed) {
                action->trigger();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QAction *> m_actions;
};

QAction *listAction(const QString &text, const QString &name, const QKeySequence &shortcut, QWidget *list)
{
    auto *action = new QAction(text, list);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    list->addAction(action);
    return action;
}

} // namespace

void WordBankWindow::setUpWordFiles()
{
    // The list's context menu (right button or the menu key) holds both;
    // their shortcuts work anywhere in the window.
    daoru = listAction(QStringLiteral("导入词语…"), QStringLiteral("daoru"), QKeySequence(Qt::CTRL | Qt::Key_I), xinxi);
    daochu = listAction(QStringLiteral("导出词语…"), QStringLiteral("daochu"), QKeySequence(Qt::CTRL | Qt::Key_E), xinxi);
    xinxi->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(daoru, &QAction::triggered, this, &WordBankWindow::chooseFilesToImport);
    connect(daochu, &QAction::triggered, this, &WordBankWindow::exportListedWords);

    auto *shortcutsFirst = new WindowShortcutsFirst({daoru, daochu}, this);
    ciyu->installEventFilter(shortcutsFirst);
    zishu->installEventFilter(shortcutsFirst);

    new WordFileDrops(this, {ciyu, zishu}, [this](const QStringList &paths) { importFiles(paths); });
}

void WordBankWindow::chooseFilesToImport()
{
    if (m_importing)
        return;
    const QStringList paths =
        fileDialogs().chooseFilesToOpen(QStringLiteral("导入词语"), wordFileFolder(), wordFileFilters());
    if (paths.isEmpty())
        return;
    rememberWordFileFolder(paths.constFirst());
    importFiles(paths);
}

void WordBankWindow::closeEvent(QCloseEvent *event)
{
    if (m_importing) {
        m_closeAfterImport = true;
        event->ignore();
        return;
    }
    ProgramWindow::closeEvent(event);
}

void WordBankWindow::importFiles(const QStringList &paths)
{
    if (m_importing || paths.isEmpty())
        return;
    runImport(paths);
    // Asked to close meanwhile: now it may.
    if (std::exchange(m_closeAfterImport, false))
        destroyWindow();
}

void WordBankWindow::runImport(const QStringList &paths)
{
    const QScopedValueRollback importing(m_importing, true);
    // As any command of the manager: the busy cursor while it works, and
    // one wait at most for a bank another program holds (the import's own).
    const BusyCursor busy;
    WordImport import(*waibushujuku1, paths);
    std::unique_ptr<ProgressDialog> progress;
    while (import.advance(QDeadlineTimer(pieceMs))) {
        if (!progress && import.wantsProgress())
            progress = fileDialogs().openProgress(QStringLiteral("导入词语"), QStringLiteral("正在导入词语…"),
                                                  WordImport::progressMaximum);
        if (progress) {
            progress->setValue(import.progress());
            if (progress->wasCanceled())
                import.cancel();
        } else {
            // A short import shows no progress; the window still repaints.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    progress.reset();
    if (import.outcome() == WordImport::Outcome::Cancelled)
        return;
    tell(import.notice());
    if (import.outcome() != WordImport::Outcome::Imported)
        return;
    queryNewestFirst(*waibushujuku1, gameState());
    refreshlist();
}

void WordBankWindow::exportListedWords()
{
    if (m_importing)
        return;
    const QString path = fileDialogs().chooseFileToSave(
        QStringLiteral("导出词语"), QDir(wordFileFolder()).filePath(QStringLiteral("词库.csv")), wordFileFilters(),
        QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    rememberWordFileFolder(path);
    if (const std::optional<Notice> refusal = refuseExport(path, wordBankPath())) {
        tell(*refusal);
        return;
    }
    tell(exportWords(path, *m_words));
}
