/*
 * Builds and runs the word bank manager window. The constructor places every control at a fixed
 * position, sets the Tab cycle and connects the edit boxes, buttons and list selection to the
 * window's slots. created() then opens the bank on the window's own connection and lists it. Add,
 * modify, delete and search each keep a busy cursor and a OneWait on that connection, let a
 * refusal check speak first, and rebuild the list through refreshlist(). The fields m_copiedRow,
 * m_countSuggested and m_writingCount decide when a selected row is copied into the boxes and
 * whether the count box filters a search.
 */
#include "wordbank/wordbankwindow.h"

#include "app/gamestate.h"
#include "platform/busycursor.h"
#include "platform/shell.h"
#include "platform/windows.h"
#include "wordbank/wordbankcommands.h"
#include "wordbank/wordbankconnection.h"
#include "wordbank/wordbankfile.h"
#include "wordbank/wordlistmodel.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

QLabel *label(const char16_t *name, const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *control = new QLabel(text, parent);
    control->setObjectName(QString::fromUtf16(name));
    control->setGeometry(geometry);
    return control;
}

QPushButton *button(const char16_t *name, const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *control = new QPushButton(text, parent);
    control->setObjectName(QString::fromUtf16(name));
    control->setGeometry(geometry);
    control->setAutoDefault(false);
    return control;
}

QLineEdit *editBox(const char16_t *name, const QRect &geometry, QWidget *parent)
{
    auto *control = new QLineEdit(parent);
    control->setObjectName(QString::fromUtf16(name));
    control->setGeometry(geometry);
    return control;
}

} // namespace

WordBankWindow::WordBankWindow(QWidget *owner)
    : ProgramWindow(owner)
{
    setObjectName(QStringLiteral("wordbankwindow"));
    setWindowTitle(QStringLiteral("词库管理"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedOuterSize(504, 371);

    buildControls();
    setTabCycle();
    setUpWordFiles();
    // The connection is made after the word-file setup and before the deck setup, with the window
    // as its parent.
    waibushujuku1 = new WordBankConnection(this);
    setUpDecks();

    // textChanged also fires when the program writes the word, so copying a row or clearing the
    // boxes runs suggestCount too, and the caller then overwrites the suggestion.
    connect(ciyu, &QLineEdit::textChanged, this, &WordBankWindow::suggestCount);
    // countChanged runs for every change to the count box, including the program's own writes,
    // which m_writingCount lets it tell apart.
    connect(zishu, &QLineEdit::textChanged, this, &WordBankWindow::countChanged);
    connect(anniu5, &QPushButton::clicked, this, &WordBankWindow::clearfields);
    connect(zengjiabtn, &QPushButton::clicked, this, &WordBankWindow::add);
    connect(shanchbtn, &QPushButton::clicked, this, &WordBankWindow::remove);
    connect(updatebtn, &QPushButton::clicked, this, &WordBankWindow::modify);
    connect(selectbtn, &QPushButton::clicked, this, &WordBankWindow::search);
    // A click or an arrow key selects a row; so does a click on the row the
    // list marked as current when it took the focus.
    connect(xinxi->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &WordBankWindow::copySelectedRow);
    // currentRowChanged alone misses a click that selects the row that was already current, so
    // both signals lead to copySelectedRow, which ignores the extra call.
    connect(xinxi->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &WordBankWindow::copySelectedRow);
}

void WordBankWindow::buildControls()
{
    // The frame first, so that the controls of the top row lie over it.
    fenzukuang1 = new QGroupBox(this);
    fenzukuang1->setObjectName(QStringLiteral("分组框1"));
    fenzukuang1->setGeometry(16, 5, 456, 40);

    biaoqian1 = label(u"标签1", QStringLiteral("词语："), {26, 16, 40, 24}, this);
    ciyu = editBox(u"ciyu", {63, 16, 209, 24}, this);
    QPalette white = ciyu->palette();
    white.setColor(QPalette::Base, Qt::white);
    ciyu->setPalette(white);

    biaoqian3 = label(u"标签3", QStringLiteral("字数："), {287, 16, 40, 24}, this);
    zishu = editBox(u"zishu", {328, 16, 56, 24}, this);
    // Unlike the word box, the count box has a grey fill and a black border.
    zishu->setStyleSheet(QStringLiteral(
        "QLineEdit { background-color: rgb(236, 236, 236); border: 1px solid rgb(0, 0, 0); padding: 0 2px; }"));
    // Editable with the mouse, but the Tab key passes it by.
    zishu->setFocusPolicy(Qt::ClickFocus);

    anniu5 = button(u"按钮5", QStringLiteral("清空"), {400, 16, 56, 24}, this);

    xinxi = new QTableView(this);
    xinxi->setObjectName(QStringLiteral("xinxi"));
    xinxi->setGeometry(24, 48, 248, 280);
    m_words = new WordListModel(this);
    xinxi->setModel(m_words);
    xinxi->setShowGrid(true);
    xinxi->setSelectionBehavior(QAbstractItemView::SelectRows);
    xinxi->setSelectionMode(QAbstractItemView::SingleSelection);
    xinxi->setSortingEnabled(false);
    xinxi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    xinxi->setTabKeyNavigation(false);
    xinxi->setWordWrap(false);
    xinxi->verticalHeader()->hide();
    // Rows of one fixed height keep a list of any length quick.
    xinxi->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the font's height plus 4 pixels, for a little room around the text.
    xinxi->verticalHeader()->setDefaultSectionSize(xinxi->fontMetrics().height() + 4);
    QHeaderView *header = xinxi->horizontalHeader();
    header->setVisible(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    // The columns take 50 + 135 + 40 = 225 of the view's 248 pixels.
    header->resizeSection(WordListModel::IdColumn, 50);
    header->resizeSection(WordListModel::WordColumn, 135);
    header->resizeSection(WordListModel::CountColumn, 40);
    // The selected row is marked only while the list has the focus.
    QPalette listColours = xinxi->palette();
    // When the list is not focused, the highlight takes the normal base and text colours, so the
    // selection is not visible.
    listColours.setColor(QPalette::Inactive, QPalette::Highlight, listColours.color(QPalette::Inactive, QPalette::Base));
    listColours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         listColours.color(QPalette::Inactive, QPalette::Text));
    xinxi->setPalette(listColours);

    // The caption is filled by refreshlist() or search(). The font families are tried in order, so
    // a system without 黑体 still gets bold CJK text.
    tiaoshu = label(u"tiaoshu", QString(), {320, 88, 144, 32}, this);
    QFont heiti = tiaoshu->font();
    heiti.setFamilies({QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("Noto Sans CJK SC")});
    heiti.setBold(true);
    heiti.setPixelSize(14);
    tiaoshu->setFont(heiti);
    QPalette red = tiaoshu->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    tiaoshu->setPalette(red);

    zengjiabtn = button(u"zengjiabtn", QStringLiteral("增加"), {328, 162, 112, 24}, this);
    shanchbtn = button(u"shanchbtn", QStringLiteral("删除"), {328, 203, 112, 24}, this);
    updatebtn = button(u"updatebtn", QStringLiteral("修改"), {328, 240, 112, 24}, this);
    selectbtn = button(u"selectbtn", QStringLiteral("查询"), {328, 280, 112, 24}, this);
}

void WordBankWindow::setTabCycle()
{
    // The count box is left out because its ClickFocus policy already keeps Tab off it.
    QWidget *const cycle[] = {xinxi, zengjiabtn, shanchbtn, updatebtn, ciyu, selectbtn, anniu5};
    for (std::size_t i = 0; i + 1 < std::size(cycle); ++i)
        setTabOrder(cycle[i], cycle[i + 1]);
    // The last control leads back to the list, which closes the cycle.
    setTabOrder(anniu5, xinxi);
}

void WordBankWindow::created()
{
    const BusyCursor busy;
    // The busy cursor and the wait last until created() returns, covering the open, the query and
    // both refreshes.
    const OneWait oneWait(*waibushujuku1);
    switch (openWithCheck(*waibushujuku1)) {
    // openWithCheck has already told the player and ended the program, so the window is only torn
    // down.
    case OpenOutcome::ProgramEnded:
        destroyWindow();
        return;
    case OpenOutcome::Failed:
        shell().messageBox(openFailureMessage(*waibushujuku1), Shell::StopIcon, QStringLiteral("提示"));
        destroyWindow();
        return;
    case OpenOutcome::Opened:
        break;
    }
    // The query fills gameState().recordset, which refreshlist() reads, so it must come first.
    queryNewestFirst(*waibushujuku1, gameState());
    refreshlist();
    refreshDecks();
}

void WordBankWindow::refreshlist()
{
    GameState &state = gameState();
    // walkRows both counts the rows and stores the count in wordcount, which the model and the
    // caption then use.
    state.wordcount = walkRows(*waibushujuku1, state.recordset);
    // Row numbers now refer to the rebuilt list, so nothing counts as copied, and the next row
    // selected is copied in.
    m_copiedRow = -1;
    m_words->showRows(waibushujuku1->snapshot(state.recordset), state.wordcount);
    tiaoshu->setText(listedCaption(state.wordcount));
}

void WordBankWindow::clearfields()
{
    ciyu->setText(QString());
    // Emptying the word has just written the suggestion for "" as a suggested count. This replaces
    // it with an empty count that is not marked as suggested.
    writeCount(QString(), false);
}

void WordBankWindow::suggestCount()
{
    writeCount(countSuggestion(ciyu->text()), true);
}

void WordBankWindow::writeCount(const QString &text, bool suggested)
{
    // setText emits textChanged at once, and countChanged runs inside this flag, so the player's
    // own-entry mark is left alone.
    m_writingCount = true;
    zishu->setText(text);
    m_writingCount = false;
    m_countSuggested = suggested;
}

void WordBankWindow::countChanged()
{
    // Any change the program did not write is the player's, however it
    // came: keys, the clipboard, an input method or a screen reader.
    if (!m_writingCount)
        m_countSuggested = false;
}

void WordBankWindow::copySelectedRow()
{
    // The row the player selected; only a row other than the one copied
    // last is copied, so a click on the current row keeps what was typed.
    const QModelIndexList selected = xinxi->selectionModel()->selectedRows();
    const int row = selected.isEmpty() ? -1 : selected.first().row();
    // A row is copied only if it is both selected and current. A row equal to m_copiedRow is
    // skipped, so a second signal for the same click, or a click on the row already copied, keeps
    // what was typed.
    if (row < 0 || row != xinxi->currentIndex().row() || row == m_copiedRow)
        return;
    m_copiedRow = row;
    // The row's ID becomes gameState().selectedid, which the refuse/modify/delete commands and
    // showSelectedRow use.
    gameState().selectedid = m_words->cellText(row, WordListModel::IdColumn);
    // Writing the word suggests a count; the stored count then replaces it.
    ciyu->setText(m_words->cellText(row, WordListModel::WordColumn));
    // The stored count replaces the suggestion and is marked as not suggested, so a search filters
    // by it.
    writeCount(m_words->cellText(row, WordListModel::CountColumn), false);
}

int WordBankWindow::tell(const Notice &notice)
{
    // Returns the button the player pressed; remove() needs it to check the confirmation.
    return shell().messageBox(notice.text, notice.flags, notice.caption);
}

void WordBankWindow::add()
{
    const BusyCursor busy;
    const OneWait oneWait(*waibushujuku1);
    refreshNow(this);
    GameState &state = gameState();
    // A refusal is shown and nothing changes; it is checked against the text as it stands when the
    // button is pressed.
    if (const auto refusal = refuseAdd(*waibushujuku1, state, ciyu->text(), zishu->text())) {
        tell(*refusal);
        return;
    }
    // The notice from the command is shown whether or not the word went in.
    const Change change = addWord(*waibushujuku1, state, ciyu->text(), zishu->text(), m_deck);
    tell(change.notice);
    if (!change.done)
        return; // what was typed stays, and so does the list
    // After a successful add the boxes are emptied, then the list and the deck counts are rebuilt.
    clearfields();
    refreshNow(this);
    refreshlist();
    tiaoshu->setText(listedCaption(state.wordcount));
    refreshDecks();
}

void WordBankWindow::modify()
{
    const BusyCursor busy;
    const OneWait oneWait(*waibushujuku1);
    refreshNow(this);
    GameState &state = gameState();
    if (const auto refusal = refuseModify(*waibushujuku1, state, ciyu->text(), zishu->text())) {
        tell(*refusal);
        return;
    }
    // Unlike add and delete, a successful modify leaves the boxes as typed and the decks
    // unchanged.
    const Change change = modifyWord(*waibushujuku1, state, ciyu->text(), zishu->text(), m_deck);
    tell(change.notice);
    if (!change.done)
        return;
    refreshNow(this);
    refreshlist();
    // What a second modify would change stays in sight.
    showSelectedRow();
}

void WordBankWindow::showSelectedRow()
{
    const QString &selected = gameState().selectedid;
    // Rows are matched by comparing ID text, one row at a time; if no row has the ID, nothing is
    // selected.
    for (int row = 0; row < m_words->rowCount(); ++row) {
        if (m_words->cellText(row, WordListModel::IdColumn) != selected)
            continue;
        // Marked as the row the boxes hold, so that selecting it does not
        // copy it over what the player typed.
        m_copiedRow = row;
        const QModelIndex cell = m_words->index(row, WordListModel::WordColumn);
        xinxi->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect
                                                           | QItemSelectionModel::Rows);
        xinxi->scrollTo(cell);
        return;
    }
}

void WordBankWindow::remove()
{
    const BusyCursor busy;
    const OneWait oneWait(*waibushujuku1);
    GameState &state = gameState();
    // Only the game state is checked here, such as whether a row has been chosen.
    if (const auto refusal = refuseDelete(state)) {
        tell(*refusal);
        return;
    }
    // Any answer other than Shell::Ok, including closing the box, cancels the delete.
    if (tell(deleteConfirmation()) != Shell::Ok)
        return;
    refreshNow(this);
    const Change change = deleteWord(*waibushujuku1, state, m_deck);
    // Here the notice is shown only on failure.
    if (!change.done) {
        tell(change.notice);
        return;
    }
    clearfields();
    refreshNow(this);
    refreshlist();
    tiaoshu->setText(listedCaption(state.wordcount));
    refreshDecks();
}

void WordBankWindow::search()
{
    const BusyCursor busy;
    const OneWait oneWait(*waibushujuku1);
    GameState &state = gameState();
    // Searching by part of a word finds words of any length: the count
    // filters only when the player gave it or copied it from a row.
    searchWords(*waibushujuku1, state, ciyu->text(), m_countSuggested ? QString() : zishu->text(), m_deck);
    refreshlist();
    // The caption reports the number found rather than the number listed.
    tiaoshu->setText(foundCaption(state.wordcount));
}

void manageWordBank(QWidget *owner)
{
    // loadModally receives a newly allocated window and returns once it has been closed.
    loadModally(new WordBankWindow(owner));
}
