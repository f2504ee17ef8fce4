#pragma once

#include "platform/programwindow.h"
#include "wordbank/decks/deckschema.h"

#include <optional>

class QAction;
class QComboBox;
class QGroupBox;
class QMenu;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class WordBankConnection;
class WordListModel;
struct ImportDeck;
struct Notice;

// The word bank manager "词库管理": lists the words of the bank newest first,
// copies the selected row into the two edit boxes, suggests a count while a
// word is typed, and adds, deletes, modifies and searches words. Its deck
// chooser "分类：" narrows the list, the search, the count and the export to
// the words of one deck; "全部" (the default) lists the whole bank.
class WordBankWindow final : public ProgramWindow
{
    Q_OBJECT
public:
    explicit WordBankWindow(QWidget *owner = nullptr);

    // Opens the bank and lists it. A bank that cannot be used closes the
    // window before it is shown.
    void created() override;

    // Rebuilds the list from gameState().recordset, counts it into
    // gameState().wordcount and writes the count label.
    void refreshlist();
    // Empties the word, then the count.
    void clearfields();

protected:
    // While an import runs on the window's connection a request to close
    // (from the desktop, which is no user input the import holds back) is
    // put off: the window closes once the import has ended.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void setTabCycle();

    void suggestCount();
    // Writes the count box as the program: `suggested` tells whether the
    // text is the suggestion for the word, which a search leaves out.
    void writeCount(const QString &text, bool suggested);
    void countChanged();
    void copySelectedRow();
    // Selects the row of gameState().selectedid, when listed, and scrolls
    // to it; the edit boxes stay as they are.
    void showSelectedRow();

    void add();
    void modify();
    void remove();
    void search();

    int tell(const Notice &notice);

    // Import and export of word files (wordfilehandlers.cpp).
    void setUpWordFiles();
    void chooseFilesToImport();
    void importFiles(const QStringList &paths);
    void runImport(const QStringList &paths);
    void exportListedWords();
    // Asks which deck the words of `files` go into; nothing when the player
    // cancels.
    std::optional<ImportDeck> askImportDeck(const QStringList &files);

    QGroupBox *fenzukuang1;
    QLabel *biaoqian1;
    QLineEdit *ciyu;
    QLabel *biaoqian3;
    QLineEdit *zishu;
    QPushButton *anniu5;
    QTableView *xinxi;
    QLabel *tiaoshu;
    QPushButton *zengjiabtn;
    QPushButton *shanchbtn;
    QPushButton *updatebtn;
    QPushButton *selectbtn;
    WordBankConnection *waibushujuku1;

    QAction *daoru;  // "导入词语…"
    QAction *daochu; // "导出词语…"
    bool m_importing = false;
    bool m_closeAfterImport = false;

    // Decks (deckhandlers.cpp).
    void setUpDecks();
    // Reads the decks with their word counts into the chooser, keeping the
    // deck chosen; one that is gone gives way to "全部".
    void refreshDecks();
    // Lists the deck at the chooser's `index` (0: the whole bank).
    void chooseDeck(int index);
    // Chooses `deck` in the chooser and lists it.
    void showDeck(qint64 deck);
    void newDeck();
    void renameDeck();
    void deleteDeck();
    // The deck the chosen one, or the one the player picks when "全部" is
    // chosen; nullopt when there is none or the player cancels.
    std::optional<qint64> deckToChange(const QString &caption);
    // The ID of the row selected in the list, or 0 after telling the player
    // to select one.
    qint64 selectedWordId();
    void fillAddToDeckMenu();
    void fillRemoveFromDeckMenu();
    void fillDifficultyMenu();
    void addSelectedWordToDeck(qint64 deck);
    void removeSelectedWordFromDeck(qint64 deck);
    void setSelectedWordDifficulty(Difficulty difficulty);
    // Brings the list and the chooser up to date after a change to the decks.
    void relistAfterDeckChange();
    // "更新内置词库": the shipped words the bank lacks go in, and the bank's
    // words that the library holds into their decks; nothing is deleted.
    void updateFromShippedLibrary();

    QLabel *biaoqian4;      // "分类："
    QComboBox *fenlei;      // the deck chooser
    QAction *xinjianfenlei; // "新建分类…"
    QAction *chongmingmingfenlei; // "重命名分类…"
    QAction *shanchufenlei; // "删除分类…"
    QAction *jiarufenlei;   // "加入分类" with a deck each
    QAction *yichufenlei;   // "移出分类" with the selected word's decks
    QAction *shezhinandu;   // "难度" with 易, 中, 难 and none
    QAction *gengxinciku;   // "更新内置词库"
    QMenu *m_addToDeckMenu;
    QMenu *m_removeFromDeckMenu;
    QMenu *m_difficultyMenu;
    // The deck the list shows; 0 for the whole bank.
    qint64 m_deck = 0;

    WordListModel *m_words;
    // The row last copied into the edit boxes; -1 after the list is rebuilt.
    int m_copiedRow = -1;
    // The count box holds the count the program suggested for the word, not
    // one the player gave (typed, pasted, cleared, set by assistive input)
    // nor one copied from a row.
    bool m_countSuggested = false;
    bool m_writingCount = false;
};

// Loads the word bank manager modally over `owner` and returns once it has
// been closed.
void manageWordBank(QWidget *owner);
