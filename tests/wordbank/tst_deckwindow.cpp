/*
 * Qt Test cases drive the word bank manager window through its deck chooser, list context menu and
 * buttons, and check what the window shows, what the recording shell and dialogs were asked, and
 * what the bank file holds afterwards. Each test builds a temporary bank from the six words below,
 * often gives it two decks with makeDecks, and queues any dialog answers before runManager opens
 * the window. Inside the window, the helpers act as a player would, with key clicks, mouse clicks
 * and input method commits. After the window closes, separate connections read decks and deck
 * words back from the file. Byte comparisons of the bank prove that refused or cancelled commands
 * wrote nothing.
 */
#include "app/gamestate.h"
#include "platform/shell.h"
#include "tests/support/managerwindow.h"
#include "tests/support/recordingfiledialogs.h"
#include "tests/support/recordinginputdialogs.h"
#include "tests/support/recordingshell.h"
#include "tests/support/tempwordbank.h"
#include "tests/support/writefile.h"
#include "wordbank/decks/deckstore.h"
#include "wordbank/decks/library.h"
#include "wordbank/wordbankconnection.h"
#include "wordbank/wordbankwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// IDs 1 to 6.
const QStringList words{"大象", "小猫", "长颈鹿", "跳绳", "打篮球", "猫头鹰"};

// The bank of the tests: 动物 (deck 1) holds 大象, 小猫, 长颈鹿 and 猫头鹰,
// 运动 (deck 2) 跳绳 and 打篮球.
void makeDecks(const TempWordBank &bank)
{
    // A connection of its own, so the decks are in the file before any window opens it; the IDs 1
    // and 2 are checked because every test below names decks by them.
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    DeckStore store(connection);
    QCOMPARE(store.createDeck(QStringLiteral("动物")).id, 1);
    QCOMPARE(store.createDeck(QStringLiteral("运动")).id, 2);
    // Word IDs follow the order of `words`, so {1, 2, 3, 6} is 大象, 小猫, 长颈鹿 and 猫头鹰.
    QVERIFY(store.addToDeck(1, {1, 2, 3, 6}).ok);
    QVERIFY(store.addToDeck(2, {4, 5}).ok);
}

// The decks of the bank with their counts, read by a connection of its own.
QList<Deck> decksAt(const TempWordBank &bank)
{
    // A failed open or a failed read both give an empty list, so a comparison against expected
    // decks fails rather than crashing.
    WordBankConnection connection(nullptr);
    if (!connection.open(bank.path()))
        return {};
    return DeckStore(connection).decks().value_or(QList<Deck>());
}

// The word IDs of one deck, read through a fresh connection after the window has closed; an empty
// list stands for both a failed open and a failed read.
QList<qint32> deckWordsAt(const TempWordBank &bank, qint64 deck)
{
    WordBankConnection connection(nullptr);
    if (!connection.open(bank.path()))
        return {};
    return DeckStore(connection).wordIds({deck}).value_or(QList<qint32>());
}

// The deck chooser is found by its object name; tests that check the chooser's existence verify
// the pointer before use, the others rely on it being there.
QComboBox *chooser(QWidget *manager)
{
    return manager->findChild<QComboBox *>(QStringLiteral("fenlei"));
}

// The chooser's entries in order, e.g. {"全部", "动物（4）", "运动（2）"} for the bank of makeDecks: the
// whole bank first, then each deck with its word count.
QStringList choices(QWidget *manager)
{
    QStringList texts;
    for (int i = 0; i < chooser(manager)->count(); ++i)
        texts.append(chooser(manager)->itemText(i));
    return texts;
}

// Chooses as the player does: the chooser from the keyboard, a choice after
// another with the arrow keys.
void choose(QWidget *manager, const QString &text)
{
    QComboBox *box = chooser(manager);
    // A missing entry fails here with the text in the message, instead of looping on arrow keys
    // without end.
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setFocus();
    // Moving from index 0 to 运动（2） at index 2 takes two Down presses; each press changes the
    // current index as the keyboard would, so the window reacts to each step in turn.
    while (box->currentIndex() < index)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index)
        QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->currentText(), text);
}

// Buttons are looked up by object name, and a missing one fails the test before the click.
void click(QWidget *manager, const QString &buttonName)
{
    auto *button = manager->findChild<QPushButton *>(buttonName);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void clickRow(QWidget *manager, int row)
{
    // Column 1 holds the word, as listedWords reads it; rows are listed newest first, so in 动物 row
    // 1 is 长颈鹿 and row 2 is 小猫.
    QTableView *list = xinxi(manager);
    const QModelIndex index = list->model()->index(row, 1);
    QVERIFY(index.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

void typeInto(QLineEdit *box, const QString &text)
{
    // Select all and Delete clear the box first, so the new text replaces rather than extends the
    // old.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    // The text arrives as one input method commit, the way an input method delivers Chinese
    // characters, rather than as key presses.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(box, &commit);
    QCOMPARE(box->text(), text);
}

// Triggers a command of the list's context menu by its name; a submenu is
// filled as it is when it opens, and then its entry `entry` is triggered.
void trigger(QWidget *manager, const QString &name, const QString &entry = {})
{
    // The command may be a child of the list or only in its action list; in the loop, the last
    // action with the name wins.
    auto *action = xinxi(manager)->findChild<QAction *>(name);
    if (!action) {
        for (QAction *each : xinxi(manager)->actions()) {
            if (each->objectName() == name)
                action = each;
        }
    }
    QVERIFY2(action, qPrintable(name));
    // Emitting aboutToShow lets the window fill the submenu as it would when the player opens it,
    // so entries are built from the current selection and decks.
    if (QMenu *menu = action->menu()) {
        emit menu->aboutToShow();
        QAction *chosen = nullptr;
        for (QAction *each : menu->actions()) {
            if (each->text() == entry)
                chosen = each;
        }
        QVERIFY2(chosen, qPrintable(entry));
        // A disabled entry fails the test here, so a trigger never runs a command the player could
        // not have chosen.
        QVERIFY(chosen->isEnabled());
        chosen->trigger();
        return;
    }
    action->trigger();
}

// The entries of a submenu as it opens: text, and whether it is checked and
// enabled.
QStringList submenu(QWidget *manager, const QString &name)
{
    QStringList entries;
    for (QAction *each : xinxi(manager)->actions()) {
        if (each->objectName() != name || !each->menu())
            continue;
        // Entries read as "text", then " ✓" if checked and " -" if disabled; e.g. "动物 ✓ -" is a
        // deck the selected word is already in, checked and not offered again.
        emit each->menu()->aboutToShow();
        for (QAction *entry : each->menu()->actions())
            entries.append(entry->text() + (entry->isChecked() ? QStringLiteral(" ✓") : QString())
                           + (entry->isEnabled() ? QString() : QStringLiteral(" -")));
    }
    return entries;
}

// The word column of each listed row, in list order.
QStringList listedWords(QWidget *manager)
{
    QStringList listed;
    for (const QStringList &row : listedRows(manager))
        listed.append(row[1]);
    return listed;
}

// One message expected from the shell: its text, the icon or buttons given as Shell flags (e.g.
// Shell::OkCancel for a confirmation), and its caption.
struct Told
{
    QString text;
    int flags;
    QString caption;
};

void compareTold(const RecordingShell &shell, const QList<Told> &expected)
{
    // The count is compared first, so an extra or missing message fails before any field is read
    // by index.
    QCOMPARE(shell.messages.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(shell.messages[i].text, expected[i].text);
        QCOMPARE(shell.messages[i].flags, expected[i].flags);
        QCOMPARE(shell.messages[i].caption, expected[i].caption);
    }
}

} // namespace

// Game state is created once for the run and released at its end; init forgets the manager's saved
// state so each test opens the window fresh. Each test makes its own recording shell, dialogs and
// temporary bank, so queued answers and recorded messages never carry over.
class TestDeckWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { createGameState(); }
    void cleanupTestCase() { releaseGameState(); }
    void init() { forgetManagerState(); }
    void cleanup();

    void chooser_standsWhereItMovesNoControl();
    void chooser_isReachedWithCtrlDAndNamedForScreenReaders();
    void chooser_offersAllThenEveryDeckWithItsCount();
    void oldBank_opensAsAlwaysAndIsNotWritten();
    void choosingADeck_listsSearchesAndCountsOnlyItsWords();
    void choosingADeck_exportsOnlyItsWords();
    void add_whileADeckIsChosenPutsTheWordIntoIt();
    void modify_inADeckKeepsTheWordThere();
    void delete_inADeckTakesTheWordOutOfEveryDeck();
    void newDeck_isMadeAndChosen();
    void newDeck_refusedNameIsAskedAgain_data();
    void newDeck_refusedNameIsAskedAgain();
    void renameDeck_renamesTheChosenDeckOrAsksWhichOne();
    void deleteDeck_asksFirstAndKeepsItsWords();
    void addAndRemoveFromDeck_forTheSelectedWord();
    void difficulty_isSetForTheSelectedWord();
    void deckCommands_withoutASelectedWordAskForOne();
    void readOnlyBank_listsDecksButRefusesChangesInChinese();
    void menuKey_opensTheMenuWithTheDeckCommands();
    void updateLibrary_addsTheShippedWordsAndSaysWhatItDid();
    void updateLibrary_onAReadOnlyBankIsRefusedInChinese();
    void import_asksForTheDeckNamedAfterTheFileFirst();
    void import_intoAnExistingDeckOrNone_data();
    void import_intoAnExistingDeckOrNone();
    void import_cancelledQuestionChangesNothing();
    void export_ofABankWithDecksWritesThemIntoTheCsv();
};

void TestDeckWindow::cleanup()
{
    // Waits until every top-level widget has closed, so a window or popup left open by one test
    // fails that test instead of the next.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestDeckWindow::chooser_standsWhereItMovesNoControl()
{
    WordBankWindow window;
    auto *label = window.findChild<QLabel *>(QStringLiteral("标签4"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("分类："));
    // The label spans x 287 to 326 and the chooser starts at 328, so the two sit side by side on
    // the same row without touching.
    QCOMPARE(label->geometry(), QRect(287, 52, 40, 24));
    QComboBox *box = chooser(&window);
    QVERIFY(box);
    QCOMPARE(box->parentWidget(), &window);
    QCOMPARE(box->geometry(), QRect(328, 52, 128, 24));
    QCOMPARE(box->currentText(), QStringLiteral("全部"));
    // Nothing it adds lies over a control of the window.
    for (QWidget *control : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // The group box is skipped in the loop and checked on its own below.
        if (control == box || control == label || control->objectName() == QStringLiteral("分组框1"))
            continue;
        QVERIFY2(!control->geometry().intersects(box->geometry()), qPrintable(control->objectName()));
        QVERIFY2(!control->geometry().intersects(label->geometry()), qPrintable(control->objectName()));
    }
    const QRect frame = window.findChild<QWidget *>(QStringLiteral("分组框1"))->geometry();
    QVERIFY(!frame.intersects(box->geometry()));
    QVERIFY(!frame.intersects(label->geometry()));
}

void TestDeckWindow::chooser_isReachedWithCtrlDAndNamedForScreenReaders()
{
    RecordingShell shell;
    TempWordBank bank(words);
    makeDecks(bank);
    QVERIFY(runManager([&](WordBankWindow *window) {
        QComboBox *box = chooser(window);
        QCOMPARE(box->accessibleName(), QStringLiteral("分类"));
        QVERIFY(!box->accessibleDescription().isEmpty());
        // The Tab cycle of the window passes it by.
        QCOMPARE(box->focusPolicy() & Qt::TabFocus, 0);
        xinxi(window)->setFocus();
        QTest::keyClick(xinxi(window), Qt::Key_D, Qt::ControlModifier);
        QTRY_VERIFY(box->view()->isVisible());
        QCOMPARE(QApplication::focusWidget(), box->view());
        // One Down from 全部 at index 0 lands on 动物（4）, and Return picks it and closes the popup.
        QTest::keyClick(box->view(), Qt::Key_Down);
        QTest::keyClick(box->view(), Qt::Key_Return);
        QTRY_VERIFY(!box->view()->isVisible());
        QCOMPARE(box->currentText(), QStringLiteral("动物（4）"));
        // Listed newest first: IDs 6, 3, 2 and 1 of deck 1.
        QCOMPARE(listedWords(window), (QStringList{"猫头鹰", "长颈鹿", "小猫", "大象"}));
        // From the edit boxes too, whatever they make of Ctrl+D themselves.
        for (QLineEdit *box : {ciyu(window), zishu(window)}) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_D, Qt::ControlModifier);
            QTRY_VERIFY(chooser(window)->view()->isVisible());
            QTest::keyClick(chooser(window)->view(), Qt::Key_Escape);
            QTRY_VERIFY(!chooser(window)->view()->isVisible());
        }
    }));
    // Choosing and opening the chooser show no message at all.
    QVERIFY(shell.messages.isEmpty());
}

void TestDeckWindow::chooser_offersAllThenEveryDeckWithItsCount()
{
    RecordingShell shell;
    TempWordBank bank(words);
    makeDecks(bank);
    {
        WordBankConnection connection(nullptr);
        QVERIFY(connection.open(bank.path()));
        // A third deck with no words, which gets ID 3 and is listed with a count of 0 after the
        // two decks of makeDecks.
        QVERIFY(DeckStore(connection).createDeck(QStringLiteral("空的分类")).ok);
    }
    QVERIFY(runManager([&](WordBankWindow *window) {
        QCOMPARE(choices(window), (QStringList{"全部", "动物（4）", "运动（2）", "空的分类（0）"}));
        // "全部" lists the whole bank, exactly as the manager always has.
        QCOMPARE(chooser(window)->currentIndex(), 0);
        QCOMPARE(listedRows(window), newestFirstRows(bank));
        // The total counts every word of the bank: 6.
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有6条词语"));
    }));
}

void TestDeckWindow::oldBank_opensAsAlwaysAndIsNotWritten()
{
    RecordingShell shell;
    RecordingInputDialogs questions;
    // No makeDecks, so the bank has no deck data; its bytes are kept to prove the window writes
    // nothing to it.
    TempWordBank bank(words);
    const QByteArray before = bank.bytes();
    QVERIFY(runManager([&](WordBankWindow *window) {
        // Only 全部 is offered when the bank has no decks.
        QCOMPARE(choices(window), QStringList{"全部"});
        QCOMPARE(listedRows(window), newestFirstRows(bank));
        typeInto(ciyu(window), QStringLiteral("猫"));
        click(window, QStringLiteral("selectbtn"));
        // The search still works over the whole bank: 猫 matches 小猫 and 猫头鹰.
        QCOMPARE(listedWords(window), (QStringList{"小猫", "猫头鹰"}));
        // Asking for a deck to change finds none, and writes nothing.
        trigger(window, QStringLiteral("shanchufenlei"));
        // No row is selected here, yet the no-decks placeholder is shown rather than the
        // ask-for-a-word one of deckCommands_withoutASelectedWordAskForOne.
        QCOMPARE(submenu(window, QStringLiteral("jiarufenlei")), QStringList{"（还没有分类） -"});
    }));
    // The single information message comes from the delete-deck command finding no deck.
    compareTold(shell, {{QStringLiteral("还没有分类！"), Shell::InformationIcon, QStringLiteral("提示")}});
    QVERIFY(questions.questions.isEmpty());
    QCOMPARE(bank.bytes(), before);
}

void TestDeckWindow::choosingADeck_listsSearchesAndCountsOnlyItsWords()
{
    RecordingShell shell;
    TempWordBank bank(words);
    makeDecks(bank);
    QVERIFY(runManager([&](WordBankWindow *window) {
        choose(window, QStringLiteral("动物（4）"));
        // Each row is ID, word and 字数; e.g. 长颈鹿 has 3 characters.
        QCOMPARE(listedRows(window), (ListedRows{{"6", "猫头鹰", "3"}, {"3", "长颈鹿", "3"}, {"2", "小猫", "2"},
                                                 {"1", "大象", "2"}}));
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有4条词语"));
        // The search looks in the deck only: 猫 of 运动 would not be found.
        typeInto(ciyu(window), QStringLiteral("猫"));
        click(window, QStringLiteral("selectbtn"));
        QCOMPARE(listedWords(window), (QStringList{"猫头鹰", "小猫"}));
        // After a search the label counts the matches, 2 here, rather than the deck's size.
        QCOMPARE(tiaoshu(window), QStringLiteral("查询到有2条词语"));
        typeInto(ciyu(window), QStringLiteral("跳"));
        click(window, QStringLiteral("selectbtn"));
        // 跳 is in 跳绳, but that word is only in 运动, so nothing is listed.
        QCOMPARE(listedWords(window), QStringList{});
        QCOMPARE(tiaoshu(window), QStringLiteral("查询到有0条词语"));

        choose(window, QStringLiteral("运动（2）"));
        QCOMPARE(listedWords(window), (QStringList{"打篮球", "跳绳"}));
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有2条词语"));
        choose(window, QStringLiteral("全部"));
        // Back on 全部 the whole bank is listed again, and the search text does not narrow it.
        QCOMPARE(listedRows(window), newestFirstRows(bank));
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有6条词语"));
    }));
    QVERIFY(shell.messages.isEmpty());
}

void TestDeckWindow::choosingADeck_exportsOnlyItsWords()
{
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(words);
    makeDecks(bank);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("运动.txt"));
    // The save dialog is answered in advance with a path in a temporary folder.
    dialogs.answerSave(path);
    QVERIFY(runManager([&](WordBankWindow *window) {
        choose(window, QStringLiteral("运动（2）"));
        trigger(window, QStringLiteral("daochu"));
    }));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Both words of 运动 are written, and none of the animal words in the loop below.
    QVERIFY2(text.contains(QStringLiteral("跳绳")) && text.contains(QStringLiteral("打篮球")), qPrintable(text));
    for (const QString &animal : {QStringLiteral("大象"), QStringLiteral("小猫"), QStringLiteral("猫头鹰")})
        QVERIFY2(!text.contains(animal), qPrintable(text));
    // One message: the report of the export.
    QCOMPARE(shell.messages.size(), 1);
}

void TestDeckWindow::add_whileADeckIsChosenPutsTheWordIntoIt()
{
    RecordingShell shell;
    TempWordBank bank(words);
    makeDecks(bank);
    QVERIFY(runManager([&](WordBankWindow *window) {
        choose(window, QStringLiteral("动物（4）"));
        typeInto(ciyu(window), QStringLiteral("小狗"));
        click(window, QStringLiteral("zengjiabtn"));
        // 小狗 gets the next ID, 7, with 字数 2, and lands first in the newest-first list.
        QCOMPARE(listedRows(window).first(), (QStringList{"7", "小狗", "2"}));
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有5条词语"));
        // The chooser entry's count follows the add: 4 becomes 5.
        QCOMPARE(chooser(window)->currentText(), QStringLiteral("动物（5）"));
        QCOMPARE(ciyu(window)->text(), QString());
        // With "全部" chosen a word goes into no deck.
        choose(window, QStringLiteral("全部"));
        typeInto(ciyu(window), QStringLiteral("小鸡"));
        click(window, QStringLiteral("zengjiabtn"));
        QCOMPARE(listedRows(window).first(), (QStringList{"8", "小鸡", "2"}));
        // With 全部 chosen the count covers the whole bank: 6 words plus 小狗 and 小鸡 make 8.
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有8条词语"));
    }));
    compareTold(shell, {{QStringLiteral("添加成功！"), Shell::InformationIcon, QStringLiteral("提示")},
                        {QStringLiteral("添加成功！"), Shell::InformationIcon, QStringLiteral("提示")}});
    // Deck 1 gained ID 7 (小狗); 小鸡, ID 8, is in no deck.
    QCOMPARE(deckWordsAt(bank, 1), (QList<qint32>{1, 2, 3, 6, 7}));
    QCOMPARE(deckWordsAt(bank, 2), (QList<qint32>{4, 5}));
    QCOMPARE(bank.words().last(), QStringLiteral("小鸡"));
}

void TestDeckWindow::modify_inADeckKeepsTheWordThere()
{
    RecordingShell shell;
    TempWordBank bank(words);
    makeDecks(bank);
    QVERIFY(runManager([&](WordBankWindow *window) {
        choose(window, QStringLiteral("运动（2）"));
        // In 运动 the rows are 5 打篮球 then 4 跳绳, so row 1 is 跳绳.
        clickRow(window, 1); // 跳绳
        QCOMPARE(ciyu(window)->text(), QStringLiteral("跳绳"));
        typeInto(ciyu(window), QStringLiteral("跳远"));
        click(window, QStringLiteral("updatebtn"));
        QCOMPARE(listedWords(window), (QStringList{"打篮球", "跳远"}));
        // The renamed word keeps its ID 4, so the deck's count stays 2.
        QCOMPARE(chooser(window)->currentText(), QStringLiteral("运动（2）"));
    }));
    compareTold(shell, {{QStringLiteral("修改成功！"), Shell::InformationIcon, QStringLiteral("提示")}});
    // ID 4 is still in deck 2, now under its new text.
    QCOMPARE(deckWordsAt(bank, 2), (QList<qint32>{4, 5}));
}

void TestDeckWindow::delete_inADeckTakesTheWordOutOfEveryDeck()
{
    RecordingShell shell;
    TempWordBank bank(words);
    makeDecks(bank);
    {
        WordBankConnection connection(nullptr);
        QVERIFY(connection.open(bank.path()));
        // 小猫, ID 2, is put into deck 2 as well, so 运动 has three words before the delete.
        QVERIFY(DeckStore(connection).addToDeck(2, {2}).ok); // 小猫 in both
    }
    QVERIFY(runManager([&](WordBankWindow *window) {
        choose(window, QStringLiteral("动物（4）"));
        clickRow(window, 2); // 小猫
        QCOMPARE(ciyu(window)->text(), QStringLiteral("小猫"));
        // The confirmation is left unanswered, and the deletion goes ahead.
        click(window, QStringLiteral("shanchbtn"));
        QCOMPARE(listedWords(window), (QStringList{"猫头鹰", "长颈鹿", "大象"}));
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有3条词语"));
        // Deleting ID 2 takes it out of both decks: 动物 drops from 4 to 3 and 运动 from 3 back to 2.
        QCOMPARE(choices(window), (QStringList{"全部", "动物（3）", "运动（2）"}));
    }));
    compareTold(shell, {{QStringLiteral("确认删除"), Shell::OkCancel, QStringLiteral("警告")}});
    QVERIFY(!bank.words().contains(QStringLiteral("小猫")));
    QCOMPARE(deckWordsAt(bank, 2), (QList<qint32>{4, 5}));
}

void TestDeckWindow::newDeck_isMadeAndChosen()
{
    RecordingShell shell;
    RecordingInputDialogs questions;
    TempWordBank bank(words);
    // The answer has spaces around it; the deck is stored as 水果, so the name is trimmed.
    questions.answerText(QStringLiteral(" 水果 "));
    QVERIFY(runManager([&](WordBankWindow *window) {
        trigger(window, QStringLiteral("xinjianfenlei"));
        QCOMPARE(choices(window), (QStringList{"全部", "水果（0）"}));
        // The new deck is chosen at once, and, being empty, lists nothing and counts 0.
        QCOMPARE(chooser(window)->currentText(), QStringLiteral("水果（0）"));
        QCOMPARE(listedRows(window), ListedRows{});
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有0条词语"));
    }));
    QVERIFY(shell.messages.isEmpty());
    QCOMPARE(questions.questions.size(), 1);
    QCOMPARE(questions.questions[0].caption, QStringLiteral("新建分类"));
    QCOMPARE(questions.questions[0].label, QStringLiteral("分类名称："));
    // The question opens with an empty text box.
    QCOMPARE(questions.questions[0].text, QString());
    // In a bank without decks the new one gets ID 1.
    QCOMPARE(decksAt(bank), (QList<Deck>{{1, QStringLiteral("水果"), 0}}));
}

void TestDeckWindow::newDeck_refusedNameIsAskedAgain_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << "分类名称不能为空！";
    QTest::newRow("taken") << "动物" << "已经有这个分类了！";
    // 21 characters, one more than the 20 allowed.
    QTest::newRow("21 characters") << QString(21, u'长') << "分类名称最多20个字！";
    // 、 joins a word's decks in the exported CSV, as in "动物、运动", so a name may not contain it.
    QTest::newRow("the separator of a word's decks") << "猫、狗" << "分类名称不能含有“、”或换行！";
}

void TestDeckWindow::newDeck_refusedNameIsAskedAgain()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    RecordingShell shell;
    RecordingInputDialogs questions;
    TempWordBank bank(words);
    makeDecks(bank);
    // Only one answer is queued, so the second question gets none.
    questions.answerText(name); // then cancelled
    QVERIFY(runManager([&](WordBankWindow *window) {
        trigger(window, QStringLiteral("xinjianfenlei"));
        QCOMPARE(choices(window), (QStringList{"全部", "动物（4）", "运动（2）"}));
        // After the refusal and the cancelled second question, the chooser stays on 全部 and the
        // decks are unchanged.
        QCOMPARE(chooser(window)->currentIndex(), 0);
    }));
    compareTold(shell, {{message, Shell::StopIcon, QStringLiteral("提示")}});
    QCOMPARE(questions.questions.size(), 2);
    // The second question is filled with the refused name, so the player can correct it.
    QCOMPARE(questions.questions[1].text, name);
    QCOMPARE(decksAt(bank).size(), 2);
}

void TestDeckWindow::renameDeck_renamesTheChosenDeckOrAsksWhichOne()
{
    RecordingShell shell;
    RecordingInputDialogs questions;
    TempWordBank bank(words);
    makeDecks(bank);
    // The three answers are used in order: a name for the chosen deck, then a choice and a name
    // for the rename asked from 全部.
    questions.answerText(QStringLiteral("体育"));
    questions.answerChoice(0);
    questions.answerText(QStringLiteral("小动物"));
    QVERIFY(runManager([&](WordBankWindow *window) {
        choose(window, QStringLiteral("运动（2）"));
        trigger(window, QStringLiteral("chongmingmingfenlei"));
        QCOMPARE(choices(window), (QStringList{"全部", "动物（4）", "体育（2）"}));
        QCOMPARE(chooser(window)->currentText(), QStringLiteral("体育（2）"));
        QCOMPARE(listedWords(window), (QStringList{"打篮球", "跳绳"}));
        choose(window, QStringLiteral("全部"));
        // With 全部 chosen, the player is asked which deck first (choice 0 is 动物), then its new
        // name.
        trigger(window, QStringLiteral("chongmingmingfenlei"));
        QCOMPARE(choices(window), (QStringList{"全部", "小动物（4）", "体育（2）"}));
        // Renaming from 全部 leaves the chooser on 全部.
        QCOMPARE(chooser(window)->currentIndex(), 0);
    }));
    QVERIFY(shell.messages.isEmpty());
    QCOMPARE(questions.questions.size(), 3);
    QCOMPARE(questions.questions[0].caption, QStringLiteral("重命名分类"));
    QCOMPARE(questions.questions[0].text, QStringLiteral("运动"));
    // The choice list holds only decks, already with the new name 体育, and not 全部.
    QCOMPARE(questions.questions[1].choices, (QStringList{"动物（4）", "体育（2）"}));
    // The name question is filled with the deck's current name.
    QCOMPARE(questions.questions[2].text, QStringLiteral("动物"));
    QCOMPARE(decksAt(bank), (QList<Deck>{{1, QStringLiteral("小动物"), 4}, {2, QStringLiteral("体育"), 2}}));
}

void TestDeckWindow::deleteDeck_asksFirstAndKeepsItsWords()
{
    RecordingShell shell;
    TempWordBank bank(words);
    makeDecks(bank);
    // Only the first confirmation is refused; the second, with no queued answer, goes ahead.
    shell.answerNext(Shell::Cancel);
    QVERIFY(runManager([&](WordBankWindow *window) {
        choose(window, QStringLiteral("动物（4）"));
        trigger(window, QStringLiteral("shanchufenlei"));
        // Cancelled: both decks are still offered.
        QCOMPARE(choices(window), (QStringList{"全部", "动物（4）", "运动（2）"}));
        trigger(window, QStringLiteral("shanchufenlei"));
        QCOMPARE(choices(window), (QStringList{"全部", "运动（2）"}));
        // The list goes back to the whole bank, every word still in it.
        QCOMPARE(chooser(window)->currentIndex(), 0);
        QCOMPARE(listedRows(window), newestFirstRows(bank));
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有6条词语"));
    }));
    // The same question is asked both times, naming the deck and saying its words stay in the
    // bank.
    const QString question = QStringLiteral("删除分类“动物”？\n分类中的词语仍留在词库中。");
    compareTold(shell, {{question, Shell::OkCancel, QStringLiteral("警告")},
                        {question, Shell::OkCancel, QStringLiteral("警告")}});
    // All six words remain, and deck 2 keeps its ID.
    QCOMPARE(bank.words(), words);
    QCOMPARE(decksAt(bank), (QList<Deck>{{2, QStringLiteral("运动"), 2}}));
}

void TestDeckWindow::addAndRemoveFromDeck_forTheSelectedWord()
{
    RecordingShell shell;
    TempWordBank bank(words);
    makeDecks(bank);
    QVERIFY(runManager([&](WordBankWindow *window) {
        choose(window, QStringLiteral("动物（4）"));
        // In 动物 row 1 is 长颈鹿, ID 3.
        clickRow(window, 1); // 长颈鹿
        // 动物 is checked and disabled because the word is already in it; 运动 is offered.
        QCOMPARE(submenu(window, QStringLiteral("jiarufenlei")), (QStringList{"动物 ✓ -", "运动"}));
        trigger(window, QStringLiteral("jiarufenlei"), QStringLiteral("运动"));
        QCOMPARE(choices(window), (QStringList{"全部", "动物（4）", "运动（3）"}));
        // Taken out of the deck shown, the word leaves the list.
        QCOMPARE(submenu(window, QStringLiteral("yichufenlei")), (QStringList{"动物", "运动"}));
        trigger(window, QStringLiteral("yichufenlei"), QStringLiteral("动物"));
        QCOMPARE(listedWords(window), (QStringList{"猫头鹰", "小猫", "大象"}));
        QCOMPARE(choices(window), (QStringList{"全部", "动物（3）", "运动（3）"}));
    }));
    QVERIFY(shell.messages.isEmpty());
    // ID 3 moved from deck 1 to deck 2: {1, 2, 6} and {3, 4, 5}.
    QCOMPARE(deckWordsAt(bank, 1), (QList<qint32>{1, 2, 6}));
    QCOMPARE(deckWordsAt(bank, 2), (QList<qint32>{3, 4, 5}));
    QCOMPARE(bank.words(), words);
}

void TestDeckWindow::difficulty_isSetForTheSelectedWord()
{
    RecordingShell shell;
    TempWordBank bank(words);
    QVERIFY(runManager([&](WordBankWindow *window) {
        // No decks here, and row 0 is the newest word.
        clickRow(window, 0); // 猫头鹰, ID 6
        // A word with no difficulty set has the last entry checked.
        QCOMPARE(submenu(window, QStringLiteral("shezhinandu")), (QStringList{"易", "中", "难", "不设难度 ✓"}));
        trigger(window, QStringLiteral("shezhinandu"), QStringLiteral("难"));
        QCOMPARE(submenu(window, QStringLiteral("shezhinandu")), (QStringList{"易", "中", "难 ✓", "不设难度"}));
    }));
    QVERIFY(shell.messages.isEmpty());
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    // Read through a connection of its own after the window has closed, so the difficulty reached
    // the file.
    QCOMPARE(DeckStore(connection).difficultyOf(6), std::optional<Difficulty>(Difficulty::Hard));
}

void TestDeckWindow::deckCommands_withoutASelectedWordAskForOne()
{
    RecordingShell shell;
    TempWordBank bank(words);
    makeDecks(bank);
    const QByteArray before = bank.bytes();
    QVERIFY(runManager([&](WordBankWindow *window) {
        // Without a selected word, the remove submenu shows only a disabled placeholder.
        QCOMPARE(submenu(window, QStringLiteral("yichufenlei")), QStringList{"（请先选择词语） -"});
        // These two entries are enabled without a selection, so trigger runs them; each answers
        // with the same request for a word.
        trigger(window, QStringLiteral("jiarufenlei"), QStringLiteral("运动"));
        trigger(window, QStringLiteral("shezhinandu"), QStringLiteral("易"));
    }));
    const Told ask{QStringLiteral("请选择词语！"), Shell::InformationIcon, QStringLiteral("提示")};
    compareTold(shell, {ask, ask});
    // Neither command wrote to the bank.
    QCOMPARE(bank.bytes(), before);
}

void TestDeckWindow::readOnlyBank_listsDecksButRefusesChangesInChinese()
{
    RecordingShell shell;
    RecordingInputDialogs questions;
    TempWordBank bank(words);
    makeDecks(bank);
    const QByteArray before = bank.bytes();
    questions.answerText(QStringLiteral("水果"));
    QVERIFY(runManager([&](WordBankWindow *window) {
        // The tests run as root, who may write to any file: the window's
        // connection is made read-only instead.
        auto *connection = window->findChild<WordBankConnection *>(QStringLiteral("外部数据库1"));
        QVERIFY(connection->execute({QStringLiteral("pragma query_only = 1"), {}}).ok);
        // Reading still works: choosing a deck lists its four words.
        choose(window, QStringLiteral("动物（4）"));
        QCOMPARE(listedWords(window), (QStringList{"猫头鹰", "长颈鹿", "小猫", "大象"}));
        // The queued name 水果 is answered, and creating the deck fails.
        trigger(window, QStringLiteral("xinjianfenlei"));
        // A row is selected so the add and remove commands reach the bank, rather than asking for
        // a word.
        clickRow(window, 0);
        trigger(window, QStringLiteral("jiarufenlei"), QStringLiteral("运动"));
        trigger(window, QStringLiteral("yichufenlei"), QStringLiteral("动物"));
        // Nothing changed: no 水果 deck, and the counts are as before.
        QCOMPARE(choices(window), (QStringList{"全部", "动物（4）", "运动（2）"}));
        QCOMPARE(listedWords(window).size(), 4);
    }));
    const QString readOnly = QStringLiteral("词库文件或它所在的文件夹是只读的");
    // Each failure names its command, followed by the same reason.
    compareTold(shell, {{QStringLiteral("新建分类失败：") + readOnly, Shell::StopIcon, QStringLiteral("提示")},
                        {QStringLiteral("加入分类失败：") + readOnly, Shell::StopIcon, QStringLiteral("提示")},
                        {QStringLiteral("移出分类失败：") + readOnly, Shell::StopIcon, QStringLiteral("提示")}});
    // The file is byte for byte as it was.
    QCOMPARE(bank.bytes(), before);
}

void TestDeckWindow::menuKey_opensTheMenuWithTheDeckCommands()
{
    RecordingShell shell;
    RecordingInputDialogs questions;
    TempWordBank bank(words);
    questions.answerText(QStringLiteral("水果"));
    QVERIFY(runManager([&](WordBankWindow *window) {
        QTableView *list = xinxi(window);
        list->setFocus();
        QStringList shown;
        // The menu runs its own loop: read it, then pick 新建分类… with the keys.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction *action : menu->actions())
                shown.append(action->isSeparator() ? QStringLiteral("—") : action->text());
            // Keyboard navigation skips separators, so three Down presses go 导入词语…, 导出词语…, 新建分类….
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // A keyboard-reason event at a point inside the list, as the menu key sends it.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(10, 10), list->mapToGlobal(QPoint(10, 10)));
        QCoreApplication::sendEvent(list, &event);
        QCOMPARE(shown, (QStringList{"导入词语…", "导出词语…", "—", "新建分类…", "重命名分类…", "删除分类…", "—",
                                     "加入分类", "移出分类", "难度", "—", "更新内置词库"}));
        // The deck is created after the menu closes, so the check waits for it.
        QTRY_COMPARE(choices(window), (QStringList{"全部", "水果（0）"}));
    }));
    QCOMPARE(questions.questions.size(), 1);
    QVERIFY(shell.messages.isEmpty());
}

void TestDeckWindow::updateLibrary_addsTheShippedWordsAndSaysWhatItDid()
{
    RecordingShell shell;
    // The built-in library supplies the expected numbers: its word count and its number of decks.
    const Library shipped = library::builtIn();
    QVERIFY(shipped.ok());
    const QList<LibraryWord> libraryWords = shipped.words();
    const QString known = libraryWords.first().word;
    // One word of the player's own and one that is also in the library.
    TempWordBank bank({QStringLiteral("我自己的词"), known});
    QVERIFY(runManager([&](WordBankWindow *window) {
        trigger(window, QStringLiteral("gengxinciku"));
        // The chooser offers 全部 plus one entry for each library deck.
        QCOMPARE(chooser(window)->count(), 1 + shipped.decks.size());
        // The bank's own word plus every library word; the shared word is counted once.
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有%1条词语").arg(libraryWords.size() + 1));
        QCOMPARE(listedRows(window).size(), libraryWords.size() + 1);
        // Again: the bank has it all.
        trigger(window, QStringLiteral("gengxinciku"));
    }));
    // With N library words, N − 1 are added because one is already in the bank, but all N are put
    // into decks, the existing one too. The second run adds 0 and files 0.
    compareTold(shell, {{QStringLiteral("已加入%1个词语，%2个词语归入分类").arg(libraryWords.size() - 1).arg(libraryWords.size()),
                         Shell::InformationIcon, QStringLiteral("提示")},
                        {QStringLiteral("已加入0个词语，0个词语归入分类"), Shell::InformationIcon, QStringLiteral("提示")}});
    const QStringList after = bank.words();
    // Words already in the bank keep their first two places.
    QCOMPARE(after.mid(0, 2), (QStringList{"我自己的词", known}));
    QCOMPARE(after.size(), libraryWords.size() + 1);
}

void TestDeckWindow::updateLibrary_onAReadOnlyBankIsRefusedInChinese()
{
    RecordingShell shell;
    TempWordBank bank(words);
    const QByteArray before = bank.bytes();
    QVERIFY(runManager([&](WordBankWindow *window) {
        auto *connection = window->findChild<WordBankConnection *>(QStringLiteral("外部数据库1"));
        // The same read-only connection as in readOnlyBank_listsDecksButRefusesChangesInChinese.
        QVERIFY(connection->execute({QStringLiteral("pragma query_only = 1"), {}}).ok);
        trigger(window, QStringLiteral("gengxinciku"));
        // The refused update adds no decks and no words.
        QCOMPARE(choices(window), QStringList{"全部"});
        QCOMPARE(listedRows(window), newestFirstRows(bank));
    }));
    compareTold(shell, {{QStringLiteral("更新内置词库失败：词库文件或它所在的文件夹是只读的"), Shell::StopIcon,
                         QStringLiteral("提示")}});
    QCOMPARE(bank.bytes(), before);
}

void TestDeckWindow::import_asksForTheDeckNamedAfterTheFileFirst()
{
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    RecordingInputDialogs questions;
    TempWordBank bank(words);
    makeDecks(bank);
    QTemporaryDir folder;
    // The file holds 小狗, which is new, and 小猫, which is already in the bank.
    dialogs.answerOpen({writeFile(folder, QStringLiteral("宠物.txt"), QStringLiteral("小狗\n小猫\n").toUtf8())});
    // Choice 0 is the deck named after the file.
    questions.answerChoice(0);
    QVERIFY(runManager([&](WordBankWindow *window) {
        trigger(window, QStringLiteral("daoru"));
        // The new deck 宠物 gets both words of the file, the skipped 小猫 too, and comes after the
        // existing decks.
        QCOMPARE(choices(window), (QStringList{"全部", "动物（4）", "运动（2）", "宠物（2）"}));
        choose(window, QStringLiteral("宠物（2）"));
        QCOMPARE(listedWords(window), (QStringList{"小狗", "小猫"}));
    }));
    QCOMPARE(questions.questions.size(), 1);
    QCOMPARE(questions.questions[0].caption, QStringLiteral("导入词语"));
    QCOMPARE(questions.questions[0].label, QStringLiteral("词语放入分类："));
    QCOMPARE(questions.questions[0].choices,
             (QStringList{"分类“宠物”（以文件名命名）", "不归入分类", "动物（4）", "运动（2）"}));
    QCOMPARE(questions.questions[0].current, 0);
    // One word imported, one skipped as a duplicate, and both filed into the deck.
    compareTold(shell, {{QStringLiteral("已导入1个词语，跳过1个重复的词语，2个词语归入分类"), Shell::InformationIcon,
                         QStringLiteral("提示")}});
}

void TestDeckWindow::import_intoAnExistingDeckOrNone_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("afterwards");
    // Choice 1 is no deck; choice 3 is 运动（2）, after the file's deck at 0, no deck at 1 and 动物 at
    // 2.
    QTest::newRow("none") << 1 << QStringList{"全部", "动物（4）", "运动（2）"};
    QTest::newRow("an existing deck") << 3 << QStringList{"全部", "动物（4）", "运动（3）"};
}

void TestDeckWindow::import_intoAnExistingDeckOrNone()
{
    QFETCH(int, choice);
    QFETCH(QStringList, afterwards);
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    RecordingInputDialogs questions;
    TempWordBank bank(words);
    makeDecks(bank);
    QTemporaryDir folder;
    // One new word, which gets ID 7.
    dialogs.answerOpen({writeFile(folder, QStringLiteral("名单.txt"), QStringLiteral("踢毽子\n").toUtf8())});
    questions.answerChoice(choice);
    QVERIFY(runManager([&](WordBankWindow *window) {
        // While a deck is chosen the list shows that deck after the import.
        choose(window, QStringLiteral("运动（2）"));
        trigger(window, QStringLiteral("daoru"));
        QCOMPARE(choices(window), afterwards);
        // The list still shows 运动: 2 words, or 3 when 踢毽子 went into it.
        QCOMPARE(listedWords(window).size(), choice == 1 ? 2 : 3);
    }));
    QCOMPARE(bank.words().last(), QStringLiteral("踢毽子"));
    // ID 7 is in deck 2 only when 运动 was chosen.
    QCOMPARE(deckWordsAt(bank, 2).contains(7), choice == 3);
}

void TestDeckWindow::import_cancelledQuestionChangesNothing()
{
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    RecordingInputDialogs questions;
    TempWordBank bank(words);
    const QByteArray before = bank.bytes();
    QTemporaryDir folder;
    // No choice is queued, so the deck question is cancelled and the import stops before it
    // writes.
    dialogs.answerOpen({writeFile(folder, QStringLiteral("宠物.txt"), QStringLiteral("小狗\n").toUtf8())});
    QVERIFY(runManager([&](WordBankWindow *window) {
        trigger(window, QStringLiteral("daoru"));
        QCOMPARE(listedRows(window), newestFirstRows(bank));
    }));
    QCOMPARE(questions.questions.size(), 1);
    // A cancelled import shows no message.
    QVERIFY(shell.messages.isEmpty());
    QCOMPARE(bank.bytes(), before);
}

void TestDeckWindow::export_ofABankWithDecksWritesThemIntoTheCsv()
{
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(words);
    makeDecks(bank);
    {
        WordBankConnection connection(nullptr);
        QVERIFY(connection.open(bank.path()));
        // 长颈鹿, ID 3, is put into 运动 too and given medium difficulty, so one row shows two decks
        // and a difficulty.
        QVERIFY(DeckStore(connection).addToDeck(2, {3}).ok);
        QVERIFY(DeckStore(connection).setDifficulty({3}, Difficulty::Medium).ok);
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("动物.csv"));
    dialogs.answerSave(path);
    QVERIFY(runManager([&](WordBankWindow *window) {
        choose(window, QStringLiteral("动物（4）"));
        trigger(window, QStringLiteral("daochu"));
    }));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes are compared exactly: a three-byte prefix, then a header and CRLF-ended rows of
    // 动物's words, newest first. A word's decks are joined with 、, and the difficulty column stays
    // empty when none is set.
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF")
                                 + QStringLiteral("编号,词语,字数,分类,难度\r\n6,猫头鹰,3,动物,\r\n3,长颈鹿,3,动物、运动,中\r\n"
                                                  "2,小猫,2,动物,\r\n1,大象,2,动物,\r\n")
                                       .toUtf8());
    // Only the four words of the chosen deck are counted.
    compareTold(shell, {{QStringLiteral("已导出4个词语"), Shell::InformationIcon, QStringLiteral("提示")}});
}

QTEST_MAIN(TestDeckWindow)
#include "tst_deckwindow.moc"
