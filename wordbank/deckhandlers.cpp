// The manager's decks: the chooser "分类：" that narrows the list to one
// deck, and the deck commands of the list's context menu. The work itself is
// DeckStore's.

#include "wordbank/wordbankwindow.h"

#include "app/gamestate.h"
#include "platform/busycursor.h"
#include "platform/conversions.h"
#include "platform/inputdialogs.h"
#include "platform/shell.h"
#include "wordbank/decks/deckstore.h"
#include "wordbank/decks/library.h"
#include "wordbank/decks/libraryupdate.h"
#include "wordbank/wordbankcommands.h"
#include "wordbank/wordbankconnection.h"
#include "wordbank/wordlistmodel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTableView>

namespace {

// What the player is told when a deck change was refused.
Notice refusal(const DeckWrite &write, const QString &prefix)
{
    // A problem with the name itself is told by its own text, with no prefix. Only a refusal by
    // the bank gets the prefix and the fault's reason.
    if (write.problem != DeckNameProblem::None)
        return stopNotice(deckNameProblemText(write.problem));
    return stopNotice(prefix + faultReason(write.fault, write.error));
}

// The name of a deck as the bank holds it; empty when the bank cannot tell.
QString deckName(WordBankConnection &connection, qint64 deckId)
{
    QString name;
    // An unreadable bank (no list) or an ID that is not in the list leaves the name empty.
    if (const auto decks = DeckStore(connection).decks()) {
        for (const Deck &each : *decks) {
            if (each.id == deckId)
                name = each.name;
        }
    }
    return name;
}

QString deckChoice(const Deck &deck)
{
    // The deck's name followed by its word count in full-width brackets, as the chooser and the
    // deck dialog list it.
    return QStringLiteral("%1（%2）").arg(deck.name, integerToText(deck.wordCount));
}

QAction *separator(QWidget *list)
{
    // Each entry is added to the list's actions, so the order of calls in setUpDecks is the order
    // the entries appear in.
    auto *action = new QAction(list);
    action->setSeparator(true);
    list->addAction(action);
    return action;
}

QAction *menuAction(const QString &text, const QString &name, QWidget *list)
{
    auto *action = new QAction(text, list);
    action->setObjectName(name);
    list->addAction(action);
    return action;
}

// A submenu of the list's context menu, filled each time it opens.
QMenu *submenu(const QString &text, const QString &name, QWidget *window, QWidget *list)
{
    // The window owns the menu. The menu's own action carries `name`, and the menu itself carries
    // `name` plus "menu", so each can be found by its object name.
    auto *menu = new QMenu(text, window);
    menu->setObjectName(name + QStringLiteral("menu"));
    menu->menuAction()->setObjectName(name);
    list->addAction(menu->menuAction());
    return menu;
}

QAction *unavailable(QMenu *menu, const QString &text)
{
    // A disabled entry that says why the submenu has nothing to choose.
    QAction *action = menu->addAction(text);
    action->setEnabled(false);
    return action;
}

} // namespace

// Uses xinxi, so the list must exist before this runs. Every deck entry is added after the list's
// other actions.
void WordBankWindow::setUpDecks()
{
    // Right of the list, above the count: no control of the window moves.
    biaoqian4 = new QLabel(QStringLiteral("分类："), this);
    biaoqian4->setObjectName(QStringLiteral("标签4"));
    biaoqian4->setGeometry(287, 52, 40, 24);
    fenlei = new QComboBox(this);
    fenlei->setObjectName(QStringLiteral("fenlei"));
    fenlei->setGeometry(328, 52, 128, 24);
    // Item 0, "全部", holds deck ID 0. m_deck uses 0 for the whole bank, and refreshDecks and
    // chooseDeck rely on that.
    fenlei->addItem(QStringLiteral("全部"), qint64(0));
    fenlei->setAccessibleName(QStringLiteral("分类"));
    fenlei->setAccessibleDescription(QStringLiteral("只列出所选分类的词语，Ctrl+D 选择分类"));
    fenlei->setToolTip(QStringLiteral("只列出所选分类的词语（Ctrl+D）"));
    fenlei->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    biaoqian4->setBuddy(fenlei);
    // The window's Tab cycle stays as it is: Ctrl+D opens the chooser.
    fenlei->setFocusPolicy(Qt::ClickFocus);
    auto *toChooser = new QAction(this);
    toChooser->setObjectName(QStringLiteral("xuanzefenlei"));
    toChooser->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // WindowShortcut makes Ctrl+D work from any control of this window, not only from the chooser.
    toChooser->setShortcutContext(Qt::WindowShortcut);
    addAction(toChooser);
    connect(toChooser, &QAction::triggered, this, [this] {
        fenlei->setFocus(Qt::ShortcutFocusReason);
        fenlei->showPopup();
    });
    // Every change of index, whether made by the player or by setCurrentIndex in showDeck, runs
    // chooseDeck and so queries the list again.
    connect(fenlei, &QComboBox::currentIndexChanged, this, &WordBankWindow::chooseDeck);

    separator(xinxi);
    xinjianfenlei = menuAction(QStringLiteral("新建分类…"), QStringLiteral("xinjianfenlei"), xinxi);
    chongmingmingfenlei = menuAction(QStringLiteral("重命名分类…"), QStringLiteral("chongmingmingfenlei"), xinxi);
    shanchufenlei = menuAction(QStringLiteral("删除分类…"), QStringLiteral("shanchufenlei"), xinxi);
    separator(xinxi);
    // The three submenus are kept in fields so their aboutToShow handlers can refill them. Their
    // menu actions are also stored below under the names the rest of the window uses.
    m_addToDeckMenu = submenu(QStringLiteral("加入分类"), QStringLiteral("jiarufenlei"), this, xinxi);
    m_removeFromDeckMenu = submenu(QStringLiteral("移出分类"), QStringLiteral("yichufenlei"), this, xinxi);
    m_difficultyMenu = submenu(QStringLiteral("难度"), QStringLiteral("shezhinandu"), this, xinxi);
    jiarufenlei = m_addToDeckMenu->menuAction();
    yichufenlei = m_removeFromDeckMenu->menuAction();
    shezhinandu = m_difficultyMenu->menuAction();
    separator(xinxi);
    gengxinciku = menuAction(QStringLiteral("更新内置词库"), QStringLiteral("gengxinciku"), xinxi);

    connect(xinjianfenlei, &QAction::triggered, this, &WordBankWindow::newDeck);
    connect(chongmingmingfenlei, &QAction::triggered, this, &WordBankWindow::renameDeck);
    connect(shanchufenlei, &QAction::triggered, this, &WordBankWindow::deleteDeck);
    connect(gengxinciku, &QAction::triggered, this, &WordBankWindow::updateFromShippedLibrary);
    // The submenus are filled only when they open, so they match the selection and the bank at
    // that moment.
    connect(m_addToDeckMenu, &QMenu::aboutToShow, this, &WordBankWindow::fillAddToDeckMenu);
    connect(m_removeFromDeckMenu, &QMenu::aboutToShow, this, &WordBankWindow::fillRemoveFromDeckMenu);
    connect(m_difficultyMenu, &QMenu::aboutToShow, this, &WordBankWindow::fillDifficultyMenu);
}

void WordBankWindow::refreshDecks()
{
    // The deck list is read before anything is cleared, so a failed read leaves the chooser's old
    // items in place.
    const std::optional<QList<Deck>> decks = DeckStore(*waibushujuku1).decks();
    // A bank that cannot be read now keeps the chooser as it was.
    if (!decks)
        return;
    {
        // Signals stay blocked for the whole rebuild, so clear() and each addItem do not call
        // chooseDeck for every passing index. Only the final state counts, and it is checked
        // below.
        const QSignalBlocker quiet(fenlei);
        fenlei->clear();
        fenlei->addItem(QStringLiteral("全部"), qint64(0));
        int widest = fenlei->fontMetrics().horizontalAdvance(QStringLiteral("全部"));
        for (const Deck &deck : *decks) {
            const QString choice = deckChoice(deck);
            fenlei->addItem(choice, deck.id);
            // The tooltip holds the bare name, without the count.
            fenlei->setItemData(fenlei->count() - 1, deck.name, Qt::ToolTipRole);
            widest = qMax(widest, fenlei->fontMetrics().horizontalAdvance(choice));
        }
        // The open list shows a long name whole, wider than the box.
        fenlei->view()->setMinimumWidth(widest + 32);
        const int index = fenlei->findData(m_deck);
        // findData gives -1 when the deck in m_deck is gone, and qMax turns that into index 0,
        // "全部".
        fenlei->setCurrentIndex(qMax(0, index));
    }
    // The fall-back to "全部" happened while signals were blocked, so chooseDeck is called here by
    // hand. When m_deck is already 0, the list is left as it is.
    if (fenlei->currentIndex() == 0 && m_deck != 0)
        chooseDeck(0); // the deck shown is gone: the whole bank is listed
}

void WordBankWindow::chooseDeck(int index)
{
    // Index -1 means the chooser has no current item, for example while it is being cleared. It is
    // ignored.
    if (index < 0)
        return;
    const BusyCursor busy;
    const OneWait oneWait(*waibushujuku1);
    // m_deck is set from the item's data before the query, so the query and later calls to
    // refreshDecks see the new deck.
    m_deck = fenlei->itemData(index).toLongLong();
    queryNewestFirst(*waibushujuku1, gameState(), m_deck);
    refreshlist();
}

void WordBankWindow::showDeck(qint64 deck)
{
    const int index = fenlei->findData(deck);
    // Going through setCurrentIndex fires currentIndexChanged, which lists the deck. A deck not in
    // the chooser, or the one already shown, changes nothing.
    if (index >= 0 && index != fenlei->currentIndex())
        fenlei->setCurrentIndex(index);
}

void WordBankWindow::relistAfterDeckChange()
{
    // The list is queried and redrawn first. refreshDecks then updates the counts, and it may
    // switch to the whole bank if m_deck has gone.
    queryNewestFirst(*waibushujuku1, gameState(), m_deck);
    refreshlist();
    refreshDecks();
}

void WordBankWindow::newDeck()
{
    // `name` keeps the last answer, so asking again shows what the player typed before.
    QString name;
    for (;;) {
        const std::optional<QString> answer =
            inputDialogs().askText(QStringLiteral("新建分类"), QStringLiteral("分类名称："), name);
        if (!answer)
            return;
        name = *answer;
        DeckWrite made;
        {
            // The busy cursor lasts only for the write, so it is back to normal before any notice
            // is shown.
            const BusyCursor busy;
            made = DeckStore(*waibushujuku1).createDeck(name);
        }
        if (made.ok) {
            // refreshDecks has to run first so that the new deck has an item in the chooser for
            // showDeck to select. Selecting it lists the new deck.
            refreshDecks();
            showDeck(made.id);
            return;
        }
        tell(refusal(made, QStringLiteral("新建分类失败：")));
        // A name the bank need not see is asked for again; a bank that
        // refused would refuse it again.
        if (made.problem == DeckNameProblem::None)
            return;
    }
}

std::optional<qint64> WordBankWindow::deckToChange(const QString &caption)
{
    // With a deck chosen in the chooser, that deck is the one changed, and nothing is asked.
    if (m_deck != 0)
        return m_deck;
    const std::optional<QList<Deck>> decks = DeckStore(*waibushujuku1).decks();
    if (!decks) {
        // With no deck chosen and an unreadable bank, the player is told the connection's last
        // fault, prefixed with the command's caption.
        tell(stopNotice(caption + QStringLiteral("失败：")
                        + faultReason(waibushujuku1->lastFault(), waibushujuku1->lastError())));
        return std::nullopt;
    }
    if (decks->isEmpty()) {
        tell(informationNotice(QStringLiteral("还没有分类！")));
        return std::nullopt;
    }
    QStringList choices;
    for (const Deck &deck : *decks)
        choices.append(deckChoice(deck));
    const int chosen = inputDialogs().chooseOne(caption, QStringLiteral("分类："), choices, 0);
    // Any index outside the list changes nothing.
    if (chosen < 0 || chosen >= decks->size())
        return std::nullopt;
    return decks->at(chosen).id;
}

void WordBankWindow::renameDeck()
{
    const std::optional<qint64> deck = deckToChange(QStringLiteral("重命名分类"));
    if (!deck)
        return;
    // The dialog opens with the deck's current name, or empty when the bank cannot tell it.
    QString name = deckName(*waibushujuku1, *deck);
    for (;;) {
        const std::optional<QString> answer =
            inputDialogs().askText(QStringLiteral("重命名分类"), QStringLiteral("新的名称："), name);
        if (!answer)
            return;
        name = *answer;
        DeckWrite renamed;
        {
            const BusyCursor busy;
            renamed = DeckStore(*waibushujuku1).renameDeck(*deck, name);
        }
        if (renamed.ok) {
            refreshDecks();
            return;
        }
        tell(refusal(renamed, QStringLiteral("重命名分类失败：")));
        // The same rule as in newDeck: only a problem with the name asks again.
        if (renamed.problem == DeckNameProblem::None)
            return;
    }
}

void WordBankWindow::deleteDeck()
{
    const std::optional<qint64> deck = deckToChange(QStringLiteral("删除分类"));
    if (!deck)
        return;
    const QString name = deckName(*waibushujuku1, *deck);
    const Notice question{QStringLiteral("删除分类“%1”？\n分类中的词语仍留在词库中。").arg(name), Shell::OkCancel,
                          QStringLiteral("警告")};
    // Only Ok goes on to delete.
    if (tell(question) != Shell::Ok)
        return;
    const BusyCursor busy;
    const OneWait oneWait(*waibushujuku1);
    // If the deleted deck was the one shown, refreshDecks below finds no item for it and lists the
    // whole bank.
    const DeckWrite deleted = DeckStore(*waibushujuku1).deleteDeck(*deck);
    if (!deleted.ok) {
        tell(refusal(deleted, QStringLiteral("删除分类失败：")));
        return;
    }
    // Without its deck, the list shows the whole bank.
    refreshDecks();
}

// Only the first selected row counts. The player is told to select a word whenever the result is
// 0, which also covers a row whose ID text does not read as a number.
qint64 WordBankWindow::selectedWordId()
{
    const QModelIndexList selected = xinxi->selectionModel()->selectedRows();
    const qint64 id =
        selected.isEmpty() ? 0 : m_words->cellText(selected.first().row(), WordListModel::IdColumn).toLongLong();
    if (id == 0)
        tell(informationNotice(QStringLiteral("请选择词语！")));
    return id;
}

namespace {

// The ID of the row selected in `list`, without asking for one; 0 for none.
qint64 quietSelection(QTableView *list, const WordListModel &words)
{
    // Used while a submenu fills, where asking the player for a selection would get in the way.
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    return selected.isEmpty() ? 0 : words.cellText(selected.first().row(), WordListModel::IdColumn).toLongLong();
}

} // namespace

void WordBankWindow::fillAddToDeckMenu()
{
    // clear() deletes the actions the menu made last time, together with their connections, so no
    // entry from an earlier opening is left behind.
    m_addToDeckMenu->clear();
    const BusyCursor busy;
    DeckStore store(*waibushujuku1);
    const std::optional<QList<Deck>> decks = store.decks();
    if (!decks || decks->isEmpty()) {
        unavailable(m_addToDeckMenu, QStringLiteral("（还没有分类）"));
        return;
    }
    // Without a selection every deck can be chosen. The choice itself then asks for a word through
    // selectedWordId.
    const qint64 word = quietSelection(xinxi, *m_words);
    QList<qint64> wordDecks;
    if (word != 0) {
        // A failed read of the word's decks counts as no decks, so nothing is checked.
        for (const Deck &deck : store.decksOfWord(word).value_or(QList<Deck>()))
            wordDecks.append(deck.id);
    }
    for (const Deck &deck : *decks) {
        QAction *action = m_addToDeckMenu->addAction(deck.name);
        action->setObjectName(QStringLiteral("jiarufenlei-%1").arg(deck.id));
        // A deck the word is in already is marked and cannot be chosen.
        action->setCheckable(true);
        action->setChecked(wordDecks.contains(deck.id));
        // A checked deck is disabled, so a word is never added twice from here.
        action->setEnabled(!action->isChecked());
        // The deck ID is captured by value, so each entry adds to its own deck even after the loop
        // has moved on.
        connect(action, &QAction::triggered, this, [this, id = deck.id] { addSelectedWordToDeck(id); });
    }
}

void WordBankWindow::fillRemoveFromDeckMenu()
{
    m_removeFromDeckMenu->clear();
    const qint64 word = quietSelection(xinxi, *m_words);
    if (word == 0) {
        unavailable(m_removeFromDeckMenu, QStringLiteral("（请先选择词语）"));
        return;
    }
    const BusyCursor busy;
    // A failed read shows the same entry as a word in no deck.
    const QList<Deck> decks = DeckStore(*waibushujuku1).decksOfWord(word).value_or(QList<Deck>());
    if (decks.isEmpty()) {
        unavailable(m_removeFromDeckMenu, QStringLiteral("（这个词语不在任何分类中）"));
        return;
    }
    for (const Deck &deck : decks) {
        QAction *action = m_removeFromDeckMenu->addAction(deck.name);
        action->setObjectName(QStringLiteral("yichufenlei-%1").arg(deck.id));
        connect(action, &QAction::triggered, this, [this, id = deck.id] { removeSelectedWordFromDeck(id); });
    }
}

void WordBankWindow::fillDifficultyMenu()
{
    m_difficultyMenu->clear();
    const qint64 word = quietSelection(xinxi, *m_words);
    Difficulty current = Difficulty::None;
    if (word != 0) {
        const BusyCursor busy;
        current = DeckStore(*waibushujuku1).difficultyOf(word).value_or(Difficulty::None);
    }
    // The group is exclusive, so at most one difficulty is checked at a time.
    auto *group = new QActionGroup(m_difficultyMenu);
    for (const Difficulty difficulty : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard, Difficulty::None}) {
        const QString text = difficulty == Difficulty::None ? QStringLiteral("不设难度") : difficultyText(difficulty);
        QAction *action = m_difficultyMenu->addAction(text);
        // The name uses the enum's number, so Easy is "nandu-1" and Hard is "nandu-3".
        action->setObjectName(QStringLiteral("nandu-%1").arg(int(difficulty)));
        action->setCheckable(true);
        // With no word selected nothing is checked, not even "不设难度".
        action->setChecked(word != 0 && difficulty == current);
        action->setActionGroup(group);
        connect(action, &QAction::triggered, this, [this, difficulty] { setSelectedWordDifficulty(difficulty); });
    }
}

void WordBankWindow::addSelectedWordToDeck(qint64 deck)
{
    const qint64 word = selectedWordId();
    if (word == 0)
        return;
    const BusyCursor busy;
    // Passes a list of one word.
    const DeckWrite added = DeckStore(*waibushujuku1).addToDeck(deck, {word});
    if (!added.ok) {
        tell(refusal(added, QStringLiteral("加入分类失败：")));
        return;
    }
    // The list stays with its selection; the chooser counts the word.
    refreshDecks();
}

void WordBankWindow::removeSelectedWordFromDeck(qint64 deck)
{
    const qint64 word = selectedWordId();
    if (word == 0)
        return;
    const BusyCursor busy;
    const OneWait oneWait(*waibushujuku1);
    const DeckWrite removed = DeckStore(*waibushujuku1).removeFromDeck(deck, {word});
    if (!removed.ok) {
        tell(refusal(removed, QStringLiteral("移出分类失败：")));
        return;
    }
    // Leaving any other deck changes only that deck's count in the chooser.
    if (deck == m_deck)
        relistAfterDeckChange(); // the word leaves the list it was in
    else
        refreshDecks();
}

void WordBankWindow::setSelectedWordDifficulty(Difficulty difficulty)
{
    const qint64 word = selectedWordId();
    if (word == 0)
        return;
    const BusyCursor busy;
    const DeckWrite set = DeckStore(*waibushujuku1).setDifficulty({word}, difficulty);
    // Success shows nothing: the list and the chooser are not changed.
    if (!set.ok)
        tell(refusal(set, QStringLiteral("设置难度失败：")));
}

void WordBankWindow::updateFromShippedLibrary()
{
    // Declared outside the busy scope, so the result can be told after the cursor is restored.
    LibraryUpdate update;
    {
        const BusyCursor busy;
        const Library shipped = library::builtIn();
        // An empty built-in library is told by its first problem, or by "内置词库是空的" when it has
        // none, and the bank is not touched.
        if (shipped.decks.isEmpty()) {
            tell(stopNotice(QStringLiteral("更新内置词库失败：") + shipped.problems.value(0, QStringLiteral("内置词库是空的"))));
            return;
        }
        update = updateFromLibrary(*waibushujuku1, shipped);
        // The list is requeried while the cursor is still busy. The summary follows only after the
        // cursor is restored.
        if (update.ok)
            relistAfterDeckChange();
    }
    if (!update.ok) {
        tell(stopNotice(QStringLiteral("更新内置词库失败：") + update.reason));
        return;
    }
    tell(informationNotice(libraryUpdateSummary(update)));
}
