#pragma once

#include "platform/programwindow.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class WordBankConnection;
class WordListModel;
struct Notice;

// The word bank manager "词库管理": lists the words of the bank newest first,
// copies the selected row into the two edit boxes, suggests a count while a
// word is typed, and adds, deletes, modifies and searches words.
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
