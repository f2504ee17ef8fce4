// The manager's word files: importing lists of words from text and CSV
// files (chosen in a file dialog or dropped on the window) and exporting the
// listed words. The work itself is WordImport's and exportWords'.

#include "wordbank/wordbankwindow.h"

#include "app/gamestate.h"
#include "platform/busycursor.h"
#include "platform/conversions.h"
#include "platform/filedialogs.h"
#include "platform/inputdialogs.h"
#include "wordbank/decks/deckstore.h"
#include "wordbank/wordbankcommands.h"
#include "wordbank/wordbankconnection.h"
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
    WordImport import(*waibushujuku1, paths, {ImportDeck::Target::Ask, 0});
    std::unique_ptr<ProgressDialog> progress;
    for (;;) {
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
        if (!import.awaitsDeck())
            break;
        // The files are read: the words that name no deck of their own go
        // into the deck the player chooses, asked over the progress.
        const std::optional<ImportDeck> deck = askImportDeck(import.filesWithoutDecks());
        if (!deck) {
            import.cancel();
            break;
        }
        import.chooseDeck(*deck);
    }
    progress.reset();
    if (import.outcome() == WordImport::Outcome::Cancelled)
        return;
    tell(import.notice());
    if (import.outcome() != WordImport::Outcome::Imported)
        return;
    queryNewestFirst(*waibushujuku1, gameState(), m_deck);
    refreshlist();
    refreshDecks();
}

std::optional<ImportDeck> WordBankWindow::askImportDeck(const QStringList &files)
{
    const std::optional<QList<Deck>> decks = DeckStore(*waibushujuku1).decks();
    QStringList choices;
    choices.append(files.size() == 1 ? QStringLiteral("分类“%1”（以文件名命名）").arg(deckNameForFile(files.first()))
                                     : QStringLiteral("每个文件一个分类（以文件名命名）"));
    choices.append(QStringLiteral("不归入分类"));
    for (const Deck &deck : decks.value_or(QList<Deck>()))
        choices.append(QStringLiteral("%1（%2）").arg(deck.name, integerToText(deck.wordCount)));
    const int chosen = inputDialogs().chooseOne(QStringLiteral("导入词语"), QStringLiteral("词语放入分类："), choices, 0);
    if (chosen < 0 || chosen >= choices.size())
        return std::nullopt;
    if (chosen == 0)
        return ImportDeck{ImportDeck::Target::FileName, 0};
    if (chosen == 1)
        return ImportDeck{ImportDeck::Target::None, 0};
    return ImportDeck{ImportDeck::Target::Existing, decks->at(chosen - 2).id};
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
    // A bank with decks writes them into a CSV file too.
    DeckStore store(*waibushujuku1);
    WordDecks decks;
    const bool withDecks = store.hasDeckTables().value_or(false) && store.wordDecks(&decks);
    tell(exportWords(path, *m_words, withDecks ? &decks : nullptr));
}
