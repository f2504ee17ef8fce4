/*
 * Drives the word bank manager window through real clicks, keys and input-method commits. Each
 * test checks what the window shows, what it tells the player through RecordingShell and what ends
 * up in the bank. runManager opens the manager on the bank a TempWordBank set up and runs a lambda
 * while the window shows; it returns false when the window never showed. listedRows reads the list
 * as shown, newestFirstRows reads the same rows from the bank, and gameState holds selectedid and
 * wordcount, which the tests read after each action. init resets the manager's kept state before
 * each test, and cleanup waits until every top-level window is gone.
 */
#include "app/gamestate.h"
#include "platform/shell.h"
#include "tests/support/banklock.h"
#include "tests/support/managerwindow.h"
#include "tests/support/recordingshell.h"
#include "tests/support/tempwordbank.h"
#include "tests/support/unusablebanks.h"
#include "wordbank/wordbankconnection.h"
#include "wordbank/wordbankwindow.h"
#include "wordbank/wordlistmodel.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>

#include <algorithm>
#include <atomic>
#include <functional>

namespace {

// Finds the button by object name and clicks it. If it is missing, QVERIFY returns only from this
// helper: the failure is recorded and the calling test goes on.
void click(QWidget *window, QStringView buttonName)
{
    auto *button = window->findChild<QPushButton *>(buttonName.toString());
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Overload for u"..." literals, which are char16_t arrays, so callers can write Chinese button
// names directly; it converts once and hands over to the QStringView version.
void click(QWidget *window, const char16_t *buttonName)
{
    click(window, QString::fromUtf16(buttonName));
}

// Clicks the centre of the word cell (column 1) of a row. The row is scrolled into view first: for
// a row far down, such as the last of 20000, visualRect would otherwise lie outside the viewport
// and the click would miss.
void clickRow(QWidget *window, int row)
{
    QTableView *list = xinxi(window);
    const QModelIndex index = list->model()->index(row, 1);
    QVERIFY(index.isValid());
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

// Replaces the text of an edit box as the player does: select all, delete,
// then the new text committed by the input method, as Chinese is typed.
void typeInto(QLineEdit *box, const QString &text)
{
    // Ctrl+A then Delete empties the box the way a player would, so the window sees a real edit
    // and not a setText call.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    // An empty box here proves the select-all took the whole text.
    QCOMPARE(box->text(), QString());
    // Empty text stops after the delete, which leaves the box cleared; tests use this to blank the
    // count box.
    if (text.isEmpty())
        return;
    // The whole text comes in one commit, as an input method delivers a finished Chinese word,
    // rather than one key per character.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(box, &commit);
    QCOMPARE(box->text(), text);
}

// Turns a bank row into the three cell texts in column order (ID, word, count), for comparison
// with listedRows.
QStringList cellsOf(const TempWordBank::Row &row)
{
    return {QString::number(row.id), row.word, row.count};
}

// The words go into the bank in this order, so the list, newest first, shows 长颈鹿, 小猫, 大象: row 0 is
// 长颈鹿, row 1 小猫 and row 2 大象.
const QStringList threeWords = {QStringLiteral("大象"), QStringLiteral("小猫"), QStringLiteral("长颈鹿")};

// How the bank refuses a change, in the table of rejected changes.
enum Refusal { Locked, ReadOnly, DiskFull, Aborted, Dropped, Gone };

} // namespace

// Widget tests of the manager window; most run the real window through runManager, and some only
// build a WordBankWindow to inspect its controls.
class TestWordBankWindow : public QObject
{
    Q_OBJECT
private slots:
    // The game state exists for the whole run, since the window writes selectedid and wordcount
    // into it and the tests read them back.
    void initTestCase() { createGameState(); }
    void cleanupTestCase() { releaseGameState(); }
    void init();
    void cleanup();

    void window_hasItsCaptionSizeAndFrame();
    void window_closesOnEsc();
    void controls_haveTheirPlaceAndText_data();
    void controls_haveTheirPlaceAndText();
    void editBoxes_haveTheirLooks();
    void countLabel_isRedBoldHeiti();
    void list_isAReportWithItsColumns();
    void list_marksTheSelectionOnlyWithTheFocus();
    void list_wordCellShowsTheWholeWordAsItsTooltip_data();
    void list_wordCellShowsTheWholeWordAsItsTooltip();
    void tab_cyclesTheControlsInOrder();

    void open_listsNewestFirstAndCounts_data();
    void open_listsNewestFirstAndCounts();
    void open_missingBankEndsTheProgramWithoutShowing();
    void open_unusableBankSaysWhyAndDoesNotShow_data();
    void open_unusableBankSaysWhyAndDoesNotShow();
    void open_failureIsSaidInChinese_data();
    void open_failureIsSaidInChinese();
    void open_largeBankListsEveryRow();

    void select_copiesTheRowKeepingItsStoredCount_data();
    void select_copiesTheRowKeepingItsStoredCount();
    void select_clickOnTheCurrentRowCopiesNothing();
    void select_arrowKeysCopyTheNextRow();
    void clear_emptiesBothBoxes();
    void suggestion_countsCharacters_data();
    void suggestion_countsCharacters();
    void suggestion_followsEveryKey();

    void add_duplicateIsRefusedBeforeTheEmptyTest_data();
    void add_duplicateIsRefusedBeforeTheEmptyTest();
    void add_emptyFieldIsRefused_data();
    void add_emptyFieldIsRefused();
    void add_listsTheNewWordFirstAndClearsTheBoxes();

    void modify_withoutSelectionAsksForOne();
    void modify_emptyFieldIsRefused();
    void modify_changesTheSelectedRowOnly();
    void modify_ofAWordAnotherRowHolds_data();
    void modify_ofAWordAnotherRowHolds();
    void modify_keepsTheModifiedRowSelectedAndInSight();

    void delete_withoutSelectionAsksForOne();
    void delete_cancelChangesNothing();
    void delete_removesTheRowAndForgetsTheSelection();

    void selection_ofAnEarlierVisitStays_data();
    void selection_ofAnEarlierVisitStays();

    void rejectedChange_isToldAndKeepsBoxesAndList_data();
    void rejectedChange_isToldAndKeepsBoxesAndList();
    void lockedBank_commandWaitsOnceWithTheBusyCursor_data();
    void lockedBank_commandWaitsOnceWithTheBusyCursor();
    void removedBank_changesAreToldAsFailedAndNothingIsRecreated_data();
    void removedBank_changesAreToldAsFailedAndNothingIsRecreated();

    void search_listsMatchingWords_data();
    void search_listsMatchingWords();
    void search_countFiltersOnlyWhenThePlayerGaveIt_data();
    void search_countFiltersOnlyWhenThePlayerGaveIt();
    void search_copiedRowFiltersByItsCount();
    void search_fortyInARowStillListRows();

    void hostileWords_surviveAddSearchModifyDelete_data();
    void hostileWords_surviveAddSearchModifyDelete();
};

// Resets what the support code keeps from one manager run to the next, so each test starts as a
// first visit of the manager.
void TestWordBankWindow::init()
{
    forgetManagerState();
}

void TestWordBankWindow::cleanup()
{
    // Polls until every top-level window has been destroyed, which can take event-loop turns. A
    // window left over thus fails the test that left it, not a later one.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestWordBankWindow::window_hasItsCaptionSizeAndFrame()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    QVERIFY(runManager([](WordBankWindow *window) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->objectName(), QStringLiteral("wordbankwindow"));
        QCOMPARE(window->windowTitle(), QStringLiteral("词库管理"));
        // The outer frame, title bar and border included, is 504 by 371, and equal minimum and
        // maximum sizes keep the player from resizing it.
        QCOMPARE(window->frameGeometry().size(), QSize(504, 371));
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        const QRect screen = window->screen()->availableGeometry();
        // A tolerance of one pixel allows for rounding when an odd difference of sizes is halved
        // to centre the frame.
        QVERIFY(qAbs(window->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(window->frameGeometry().center().y() - screen.center().y()) <= 1);
        // The window must own a connection under this name, already open by the time the window
        // shows.
        auto *connection = window->findChild<WordBankConnection *>(QStringLiteral("外部数据库1"));
        QVERIFY(connection);
        QVERIFY(connection->isOpen());
    }));
    QVERIFY(shell.messages.isEmpty());
}

void TestWordBankWindow::window_closesOnEsc()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    // QPointer becomes null once the window is deleted, so after runManager returns it tells
    // whether Esc destroyed the window and did not just hide it.
    QPointer<WordBankWindow> seen;
    QVERIFY(runManager([&](WordBankWindow *window) {
        seen = window;
        // Esc goes to the list, which has the focus in ordinary use, and must still close the
        // whole window.
        QTest::keyClick(xinxi(window), Qt::Key_Escape);
    }));
    QVERIFY(!seen);
}

void TestWordBankWindow::controls_haveTheirPlaceAndText_data()
{
    // One row per control: its object name, its class, its geometry within the window, and the
    // text it shows (empty for the box frame title, the edit boxes and the list).
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::newRow("分组框1") << "分组框1" << "QGroupBox" << QRect(16, 5, 456, 40) << "";
    QTest::newRow("标签1") << "标签1" << "QLabel" << QRect(26, 16, 40, 24) << "词语：";
    QTest::newRow("ciyu") << "ciyu" << "QLineEdit" << QRect(63, 16, 209, 24) << "";
    QTest::newRow("标签3") << "标签3" << "QLabel" << QRect(287, 16, 40, 24) << "字数：";
    QTest::newRow("zishu") << "zishu" << "QLineEdit" << QRect(328, 16, 56, 24) << "";
    QTest::newRow("按钮5") << "按钮5" << "QPushButton" << QRect(400, 16, 56, 24) << "清空";
    QTest::newRow("xinxi") << "xinxi" << "QTableView" << QRect(24, 48, 248, 280) << "";
    QTest::newRow("tiaoshu") << "tiaoshu" << "QLabel" << QRect(320, 88, 144, 32) << "";
    QTest::newRow("zengjiabtn") << "zengjiabtn" << "QPushButton" << QRect(328, 162, 112, 24) << "增加";
    QTest::newRow("shanchbtn") << "shanchbtn" << "QPushButton" << QRect(328, 203, 112, 24) << "删除";
    QTest::newRow("updatebtn") << "updatebtn" << "QPushButton" << QRect(328, 240, 112, 24) << "修改";
    QTest::newRow("selectbtn") << "selectbtn" << "QPushButton" << QRect(328, 280, 112, 24) << "查询";
}

void TestWordBankWindow::controls_haveTheirPlaceAndText()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    // As built, before it is created and fills its list.
    WordBankWindow window;
    auto *control = window.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), &window);
    // inherits takes a C string; toLatin1 is enough since class names are ASCII.
    QVERIFY(control->inherits(kind.toLatin1()));
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(!control->isHidden());
    // Which text to compare depends on the kind of control; the list shows no text, so for it the
    // check is that its model has no rows yet.
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), text);
    else if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), text);
    else if (auto *box = qobject_cast<QLineEdit *>(control))
        QCOMPARE(box->text(), text);
    else if (auto *frame = qobject_cast<QGroupBox *>(control))
        QCOMPARE(frame->title(), text);
    else
        QCOMPARE(qobject_cast<QTableView *>(control)->model()->rowCount(), 0);
}

void TestWordBankWindow::editBoxes_haveTheirLooks()
{
    RecordingShell shell;
    TempWordBank bank;
    QVERIFY(runManager([](WordBankWindow *window) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QLineEdit *word = ciyu(window);
        QLineEdit *count = zishu(window);
        QVERIFY(!word->isReadOnly());
        QVERIFY(!count->isReadOnly());
        // The focus policy is masked, because Qt::StrongFocus contains both TabFocus and
        // ClickFocus bits.
        QCOMPARE(word->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        // The count box takes the focus from a click but is no Tab stop.
        QCOMPARE(count->focusPolicy() & Qt::TabFocus, 0);
        QCOMPARE(count->focusPolicy() & Qt::ClickFocus, Qt::ClickFocus);

        // The box is rendered to an image. The centre and a point near the top right must both be
        // the flat grey, so the fill covers the whole inside.
        const QImage countShot = count->grab().toImage();
        const QColor grey(236, 236, 236);
        QCOMPARE(countShot.pixelColor(count->width() / 2, count->height() / 2), grey);
        QCOMPARE(countShot.pixelColor(count->width() - 4, 3), grey);
        // A border one pixel wide, dark on every side.
        for (const QPoint corner : {QPoint(0, 0), QPoint(count->width() - 1, count->height() - 1),
                                    QPoint(count->width() / 2, 0), QPoint(0, count->height() / 2)})
            QVERIFY(countShot.pixelColor(corner).lightness() < 100);
        // One pixel in from the left edge is already grey, which makes the border exactly one
        // pixel wide.
        QCOMPARE(countShot.pixelColor(1, count->height() / 2), grey);

        const QImage wordShot = word->grab().toImage();
        // The word box, unlike the count box, keeps the ordinary white look with a frame.
        QCOMPARE(wordShot.pixelColor(word->width() / 2, word->height() / 2), QColor(Qt::white));
        QCOMPARE(word->hasFrame(), true);
    }));
}

void TestWordBankWindow::countLabel_isRedBoldHeiti()
{
    WordBankWindow window;
    auto *label = window.findChild<QLabel *>(QStringLiteral("tiaoshu"));
    // The families are tried in this order, so the label finds a bold Heiti face on systems that
    // lack the first name.
    QCOMPARE(label->font().families(),
             QStringList({QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("Noto Sans CJK SC")}));
    QVERIFY(label->font().bold());
    // The size is set in pixels, not points, so the label keeps its height whatever the screen's
    // DPI.
    QCOMPARE(label->font().pixelSize(), 14);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void TestWordBankWindow::list_isAReportWithItsColumns()
{
    WordBankWindow window;
    QTableView *list = xinxi(&window);
    QVERIFY(!list->horizontalHeader()->isHidden());
    QVERIFY(list->verticalHeader()->isHidden());
    QVERIFY(list->showGrid());
    QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!list->isSortingEnabled());
    // Headers that cannot be clicked, together with sorting turned off, keep the order the window
    // loads: newest first after opening.
    QVERIFY(!list->horizontalHeader()->sectionsClickable());
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QAbstractItemModel *model = list->model();
    QCOMPARE(model->columnCount(), 3);
    const QStringList headers = {QStringLiteral("编号"), QStringLiteral("词语"), QStringLiteral("字数")};
    const int widths[] = {50, 135, 40};
    for (int column = 0; column < 3; ++column) {
        QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), headers[column]);
        QCOMPARE(list->columnWidth(column), widths[column]);
        // The header alignment is cast to Qt::Alignment and masked to its horizontal part, so
        // vertical bits of the alignment do not matter.
        QCOMPARE(Qt::Alignment(model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt())
                     & Qt::AlignHorizontal_Mask,
                 Qt::AlignLeft);
    }
    // The list is a model's view, not one widget item per row.
    QVERIFY(model->parent() == &window);
    // The model belongs to the window and is no QStandardItemModel.
    QVERIFY(!model->inherits("QStandardItemModel"));
}

void TestWordBankWindow::list_marksTheSelectionOnlyWithTheFocus()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    QVERIFY(runManager([](WordBankWindow *window) {
        // The window must be active for the list's focus, and so its Active palette, to apply.
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTableView *list = xinxi(window);
        clickRow(window, 1);
        const QRect row = list->visualRect(list->model()->index(1, 1));
        // A point three pixels short of the cell's right end, in the blank right of the word, so
        // the colour sampled is the background and not a glyph.
        const QPoint inside(row.left() + row.width() - 3, row.center().y());
        auto colourAt = [&] { return list->viewport()->grab().toImage().pixelColor(inside); };
        // The style may shade the highlight by a step or two.
        auto near = [](const QColor &a, const QColor &b) {
            // The sum of the differences of the three channels may be at most 6.
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= 6;
        };
        QVERIFY(list->hasFocus());
        const QColor focused = colourAt();
        QVERIFY2(near(focused, list->palette().color(QPalette::Active, QPalette::Highlight)),
                 qPrintable(focused.name()));
        // The focused colour must also differ from the plain base colour, so the check cannot pass
        // on a palette where highlight and base are alike.
        QVERIFY(!near(focused, list->palette().color(QPalette::Active, QPalette::Base)));
        ciyu(window)->setFocus();
        // Focus moves through events, so the check polls until the list has lost it.
        QTRY_VERIFY(!list->hasFocus());
        // Without the focus the selected row looks like any other: the inactive highlight equals
        // the base, and the highlighted text equals the plain text.
        QCOMPARE(colourAt(), list->palette().color(QPalette::Inactive, QPalette::Base));
        QCOMPARE(list->palette().color(QPalette::Inactive, QPalette::Highlight),
                 list->palette().color(QPalette::Inactive, QPalette::Base));
        QCOMPARE(list->palette().color(QPalette::Inactive, QPalette::HighlightedText),
                 list->palette().color(QPalette::Inactive, QPalette::Text));
    }));
}

void TestWordBankWindow::list_wordCellShowsTheWholeWordAsItsTooltip_data()
{
    QTest::addColumn<QString>("word");
    // 33 characters, far wider than the 135-pixel word column.
    QTest::newRow("word wider than its column") << QString(30, u'长') + QStringLiteral("的尾巴");
    // Markup and an entity must be shown as typed, not rendered.
    QTest::newRow("markup shows as typed") << "<b>猫</b> &amp; <img src=x>";
    // Runs of blanks must be kept and not collapsed.
    QTest::newRow("blanks kept") << "a   b";
}

void TestWordBankWindow::list_wordCellShowsTheWholeWordAsItsTooltip()
{
    QFETCH(QString, word);
    RecordingShell shell;
    TempWordBank bank;
    // A single row with count 1, so row 0 holds the word under test.
    bank.insert(word, QStringLiteral("1"));
    QVERIFY(runManager([&](WordBankWindow *window) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTableView *list = xinxi(window);
        // Sends a tooltip help event to the viewport at a cell centre and reads the tip shown. It
        // then hides the tip and waits until it has gone, so the next call cannot read a stale
        // tip; a tip that stays returns a marker text that no comparison accepts.
        auto tooltipAt = [list](int column) {
            const QRect cell = list->visualRect(list->model()->index(0, column));
            QHelpEvent hover(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(list->viewport(), &hover);
            const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
            QToolTip::hideText();
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
                return QStringLiteral("(the tooltip stayed)");
            return shown;
        };
        const QString tip = tooltipAt(WordListModel::WordColumn);
        QVERIFY2(!tip.isEmpty(), "no tooltip on the word");
        // Whatever form the tip takes, reading it as HTML must give back the word exactly, with
        // markup characters and blanks.
        QCOMPARE(QTextDocumentFragment::fromHtml(tip).toPlainText(), word);
        // The ID and count cells have no tooltip.
        QCOMPARE(tooltipAt(WordListModel::IdColumn), QString());
        QCOMPARE(tooltipAt(WordListModel::CountColumn), QString());
        // A long word must not widen the word column; the tooltip is how the player sees the rest.
        QCOMPARE(list->columnWidth(WordListModel::WordColumn), 135);
    }));
}

void TestWordBankWindow::tab_cyclesTheControlsInOrder()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    QVERIFY(runManager([](WordBankWindow *window) {
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The count box is no Tab stop, so it is absent from the cycle; the clear button 按钮5 comes
        // last and Tab wraps from it back to the list.
        const QStringList cycle = {"xinxi", "zengjiabtn", "shanchbtn", "updatebtn", "ciyu", "selectbtn", "按钮5"};
        window->findChild<QWidget *>(cycle[0])->setFocus();
        // Seven forward steps: step % 7 makes the seventh step land on the list again. The
        // backward loop then starts from the list and Backtab visits 按钮5, selectbtn and so on,
        // back to the list.
        for (int step = 1; step <= cycle.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), cycle[step % cycle.size()]);
        }
        for (int step = cycle.size() - 1; step >= 0; --step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget()->objectName(), cycle[step]);
        }
    }));
}

void TestWordBankWindow::open_listsNewestFirstAndCounts_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::newRow("three words") << threeWords;
    QTest::newRow("empty bank") << QStringList();
    QTest::newRow("one word") << QStringList({QStringLiteral("大象")});
}

void TestWordBankWindow::open_listsNewestFirstAndCounts()
{
    QFETCH(QStringList, words);
    RecordingShell shell;
    TempWordBank bank(words);
    // A count that differs from the word's length is listed as stored.
    if (!words.isEmpty())
        bank.exec(QStringLiteral("update ciyu set 字数='9' where 词语=?"), {words.first()});
    QVERIFY(runManager([&](WordBankWindow *window) {
        const ListedRows rows = listedRows(window);
        // The window's list must match the bank's own rows read newest first.
        QCOMPARE(rows, newestFirstRows(bank));
        // Read from the window itself: the word added last is on top, and
        // the IDs fall from there.
        if (!words.isEmpty())
            QCOMPARE(rows.first()[1], words.last());
        // Each ID must be larger than the one below it, so the order comes from the IDs falling
        // and not from where the rows sit in the file.
        for (qsizetype row = 1; row < rows.size(); ++row)
            QVERIFY2(rows[row - 1][0].toLongLong() > rows[row][0].toLongLong(), qPrintable(rows[row][0]));
        // The label shows the number of rows, and gameState().wordcount gets the same number.
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有%1条词语").arg(words.size()));
        QCOMPARE(gameState().wordcount, words.size());
        QCOMPARE(ciyu(window)->text(), QString());
        QCOMPARE(zishu(window)->text(), QString());
    }));
    QVERIFY(shell.messages.isEmpty());
}

void TestWordBankWindow::open_missingBankEndsTheProgramWithoutShowing()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    bank.remove();
    // runManager returns false and never runs the lambda, which would fail the test if the window
    // showed.
    QVERIFY(!runManager([](WordBankWindow *) { QFAIL("the manager showed without a bank"); }));
    QCOMPARE(shell.messages.size(), 1);
    QCOMPARE(shell.messages[0].text, QStringLiteral("数据库不存在"));
    QCOMPARE(shell.messages[0].flags, 0);
    QCOMPARE(shell.messages[0].caption, QStringLiteral("警告"));
    QCOMPARE(shell.endRequests, 1);
    // As with openWithCheck, opening the manager must not create an empty bank.
    QVERIFY(!QFile::exists(bank.path()));
}

void TestWordBankWindow::open_unusableBankSaysWhyAndDoesNotShow_data()
{
    addUnusableBankRows();
}

void TestWordBankWindow::open_unusableBankSaysWhyAndDoesNotShow()
{
    QFETCH(Spoil, spoil);
    RecordingShell shell;
    TempWordBank bank(threeWords);
    spoil(bank);
    // Taken after the damage, so the comparison checks that the failed open changed nothing
    // further.
    const QByteArray before = standing(bank);
    QVERIFY(!runManager([](WordBankWindow *) { QFAIL("the manager showed on an unusable bank"); }));
    QCOMPARE(standing(bank), before);
    QCOMPARE(shell.messages.size(), 1);
    QVERIFY2(shell.messages[0].text.startsWith(QStringLiteral("词库无法打开：")), qPrintable(shell.messages[0].text));
    // The message is longer than its prefix alone, so a reason always follows.
    QVERIFY(shell.messages[0].text.size() > QStringLiteral("词库无法打开：").size());
    QCOMPARE(shell.messages[0].flags, int(Shell::StopIcon));
    // An unusable bank is told under a different caption from the missing-bank warning, with a
    // stop icon, and the program is not ended.
    QCOMPARE(shell.messages[0].caption, QStringLiteral("提示"));
    QCOMPARE(shell.endRequests, 0);
}

void TestWordBankWindow::open_failureIsSaidInChinese_data()
{
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<bool>("held"); // by another program while the manager opens
    QTest::addColumn<QString>("reason");
    // The held row damages nothing; it needs only the lock taken in the test slot.
    const Spoil none = [](const TempWordBank &) {};
    // Several different causes share this one reason text.
    const QString notABank = QStringLiteral("这个文件不是词库");
    QTest::newRow("held by another program") << none << true << QStringLiteral("词库正被另一个程序使用，请稍后再试");
    QTest::newRow("text file") << Spoil([](const TempWordBank &bank) {
        bank.replaceWithBytes("这不是词库\nnot a database, only text in a file\n");
    }) << false << notABank;
    QTest::newRow("database without the word table") << Spoil([](const TempWordBank &bank) {
        bank.exec(QStringLiteral("drop table ciyu"));
    }) << false << notABank;
    QTest::newRow("word table without its count column") << Spoil([](const TempWordBank &bank) {
        bank.exec(QStringLiteral("alter table ciyu drop column 字数"));
    }) << false << notABank;
    QTest::newRow("folder") << Spoil([](const TempWordBank &bank) { bank.replaceWithFolder(); }) << false << notABank;
    // Any other cause is told in the database's own words.
    QTest::newRow("damaged bank") << Spoil([](const TempWordBank &bank) {
        QByteArray bytes = bank.bytes();
        // The same damage as in the file tests: the header kept, the pages after it overwritten.
        for (qsizetype i = 100; i < bytes.size(); ++i)
            bytes[i] = char(0xA5);
        bank.replaceWithBytes(bytes);
    }) << false << QStringLiteral("database disk image is malformed");
}

void TestWordBankWindow::open_failureIsSaidInChinese()
{
    QFETCH(Spoil, spoil);
    QFETCH(bool, held);
    QFETCH(QString, reason);
    RecordingShell shell;
    TempWordBank bank(threeWords);
    // Shortens the busy time-out for this test, so the held bank fails after about 200 ms.
    const ShortBusyTimeout shortWait(200);
    // The file is damaged before any lock is taken, so the lock row keeps a sound bank.
    spoil(bank);
    std::unique_ptr<BankLock> lock;
    if (held)
        lock = std::make_unique<BankLock>(bank.path());
    QVERIFY(!runManager([](WordBankWindow *) { QFAIL("the manager showed on a bank it could not open"); }));
    QCOMPARE(shell.messages.size(), 1);
    // The message is exactly the prefix followed by the reason of the row.
    QCOMPARE(shell.messages[0].text, QStringLiteral("词库无法打开：") + reason);
    QCOMPARE(shell.messages[0].flags, int(Shell::StopIcon));
    QCOMPARE(shell.endRequests, 0);
}

void TestWordBankWindow::open_largeBankListsEveryRow()
{
    RecordingShell shell;
    TempWordBank bank;
    // Fills the bank with 20000 generated rows, enough to show that the list loads every row and
    // not a first page.
    bank.fill(20000);
    QVERIFY(runManager([](WordBankWindow *window) {
        QCOMPARE(xinxi(window)->model()->rowCount(), 20000);
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有20000条词语"));
        const QAbstractItemModel *model = xinxi(window)->model();
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("词20000"));
        // Newest first, the last word filled is on top and the first one at the bottom.
        QCOMPARE(model->index(19999, 1).data().toString(), QStringLiteral("词1"));
        // clickRow scrolls to the bottom row first, so this also checks that the farthest row can
        // be reached and copied.
        clickRow(window, 19999);
        QCOMPARE(ciyu(window)->text(), QStringLiteral("词1"));
    }));
}

void TestWordBankWindow::select_copiesTheRowKeepingItsStoredCount_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("first row") << 0;
    QTest::newRow("middle row") << 1;
    QTest::newRow("last row") << 2;
}

void TestWordBankWindow::select_copiesTheRowKeepingItsStoredCount()
{
    QFETCH(int, row);
    RecordingShell shell;
    TempWordBank bank;
    // Each count differs from the word's length: 7, a word for a number, and empty. Selecting a
    // row must copy the count as stored; with newest first, row 0 is 长颈鹿 with an empty count.
    bank.insert(QStringLiteral("大象"), QStringLiteral("7"));
    bank.insert(QStringLiteral("abc"), QStringLiteral("两个"));
    bank.insert(QStringLiteral("长颈鹿"), QString());
    QVERIFY(runManager([&](WordBankWindow *window) {
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The expected cells are read from the bank before the click, in the same newest-first
        // order as the list.
        const QStringList cells = newestFirstRows(bank)[row];
        clickRow(window, row);
        QCOMPARE(gameState().selectedid, cells[0]);
        QCOMPARE(ciyu(window)->text(), cells[1]);
        QCOMPARE(zishu(window)->text(), cells[2]);
    }));
}

void TestWordBankWindow::select_clickOnTheCurrentRowCopiesNothing()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    QVERIFY(runManager([&](WordBankWindow *window) {
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        clickRow(window, 1);
        QCOMPARE(ciyu(window)->text(), QStringLiteral("小猫"));
        typeInto(ciyu(window), QStringLiteral("小狗"));
        typeInto(zishu(window), QStringLiteral("5"));
        // A marker placed in selectedid, to show whether clicking the row that is already current
        // writes anything.
        gameState().selectedid = QStringLiteral("marker");
        // The row is already current, so no selection change happens, and what was typed and the
        // marker both stay.
        clickRow(window, 1);
        QCOMPARE(ciyu(window)->text(), QStringLiteral("小狗"));
        QCOMPARE(zishu(window)->text(), QStringLiteral("5"));
        QCOMPARE(gameState().selectedid, QStringLiteral("marker"));
        // Another row is copied again.
        clickRow(window, 2);
        QCOMPARE(ciyu(window)->text(), QStringLiteral("大象"));
        QCOMPARE(gameState().selectedid, newestFirstRows(bank)[2][0]);
    }));
}

void TestWordBankWindow::select_arrowKeysCopyTheNextRow()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    QVERIFY(runManager([&](WordBankWindow *window) {
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        const ListedRows rows = newestFirstRows(bank);
        clickRow(window, 0);
        QCOMPARE(ciyu(window)->text(), rows[0][1]);
        // The arrow keys move the current row, and each move copies that row into the boxes and
        // sets selectedid just as a click does.
        QTest::keyClick(xinxi(window), Qt::Key_Down);
        QCOMPARE(ciyu(window)->text(), rows[1][1]);
        QCOMPARE(gameState().selectedid, rows[1][0]);
        QTest::keyClick(xinxi(window), Qt::Key_Down);
        QCOMPARE(ciyu(window)->text(), rows[2][1]);
        QTest::keyClick(xinxi(window), Qt::Key_Up);
        QCOMPARE(ciyu(window)->text(), rows[1][1]);
        QCOMPARE(zishu(window)->text(), rows[1][2]);
    }));
}

void TestWordBankWindow::clear_emptiesBothBoxes()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    QVERIFY(runManager([&](WordBankWindow *window) {
        clickRow(window, 0);
        QVERIFY(!ciyu(window)->text().isEmpty());
        QVERIFY(!zishu(window)->text().isEmpty());
        const QString selected = gameState().selectedid;
        // The clear button empties only the two boxes: the selection, the list and the bank stay
        // as they were, and no message is shown.
        click(window, u"按钮5");
        QCOMPARE(ciyu(window)->text(), QString());
        QCOMPARE(zishu(window)->text(), QString());
        QCOMPARE(gameState().selectedid, selected);
        QCOMPARE(listedRows(window), newestFirstRows(bank));
    }));
    QVERIFY(shell.messages.isEmpty());
}

void TestWordBankWindow::suggestion_countsCharacters_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("suggested");
    // Even an empty word gets a suggestion, of 0.
    QTest::newRow("empty word") << "" << "0";
    QTest::newRow("latin abc") << "abc" << "3";
    QTest::newRow("latin and Chinese T恤") << "T恤" << "2";
    QTest::newRow("three Chinese characters") << "长颈鹿" << "3";
    QTest::newRow("idiom of four") << "画蛇添足" << "4";
    // The elephant emoji takes two UTF-16 units, so the text is 4 units long; the suggestion must
    // count characters and give 3.
    QTest::newRow("emoji and Chinese") << "🐘大象" << "3";
}

void TestWordBankWindow::suggestion_countsCharacters()
{
    QFETCH(QString, word);
    QFETCH(QString, suggested);
    RecordingShell shell;
    TempWordBank bank(threeWords);
    QVERIFY(runManager([&](WordBankWindow *window) {
        // 99 in the count box first, so each row shows that the suggestion replaces what was
        // there.
        typeInto(zishu(window), QStringLiteral("99"));
        // Typing x first makes even the empty row a real change of the word, which must then set
        // the count to 0.
        typeInto(ciyu(window), QStringLiteral("x"));
        typeInto(ciyu(window), word);
        QCOMPARE(zishu(window)->text(), suggested);
        // The player may overwrite the suggestion.
        typeInto(zishu(window), QStringLiteral("12"));
        QCOMPARE(zishu(window)->text(), QStringLiteral("12"));
    }));
}

void TestWordBankWindow::suggestion_followsEveryKey()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    QVERIFY(runManager([](WordBankWindow *window) {
        QLineEdit *word = ciyu(window);
        // One key at a time: a, b, c and Backspace give 1, 2, 3 and 2, so the count follows every
        // change and not only a finished word.
        QTest::keyClick(word, Qt::Key_A);
        QCOMPARE(zishu(window)->text(), QStringLiteral("1"));
        QTest::keyClick(word, Qt::Key_B);
        QCOMPARE(zishu(window)->text(), QStringLiteral("2"));
        QTest::keyClick(word, Qt::Key_C);
        QCOMPARE(zishu(window)->text(), QStringLiteral("3"));
        QTest::keyClick(word, Qt::Key_Backspace);
        QCOMPARE(zishu(window)->text(), QStringLiteral("2"));
    }));
}

void TestWordBankWindow::add_duplicateIsRefusedBeforeTheEmptyTest_data()
{
    QTest::addColumn<QString>("count");
    QTest::newRow("count filled") << "2";
    QTest::newRow("count empty") << "";
}

// A word already in the bank is refused as a duplicate before the empty-field check, even with the
// count box empty.
void TestWordBankWindow::add_duplicateIsRefusedBeforeTheEmptyTest()
{
    QFETCH(QString, count);
    RecordingShell shell;
    TempWordBank bank(threeWords);
    const QList<TempWordBank::Row> before = bank.rows();
    QVERIFY(runManager([&](WordBankWindow *window) {
        const ListedRows listBefore = listedRows(window);
        typeInto(ciyu(window), QStringLiteral("小猫"));
        typeInto(zishu(window), count);
        click(window, u"zengjiabtn");
        QCOMPARE(listedRows(window), listBefore);
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有3条词语"));
        QCOMPARE(ciyu(window)->text(), QStringLiteral("小猫"));
        QCOMPARE(zishu(window)->text(), count);
    }));
    QCOMPARE(shell.messages.size(), 1);
    QCOMPARE(shell.messages[0].text, QStringLiteral("已经有这个词了！"));
    QCOMPARE(shell.messages[0].flags, int(Shell::StopIcon));
    QCOMPARE(shell.messages[0].caption, QStringLiteral("提示"));
    // wordcount ends at 1 and not at the 3 the label still shows.
    QCOMPARE(gameState().wordcount, 1);
    QCOMPARE(bank.rows(), before);
}

void TestWordBankWindow::add_emptyFieldIsRefused_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("count");
    // Either empty box refuses the add, with the same message; the boxes keep what was typed.
    QTest::newRow("count empty") << "河马" << "";
    QTest::newRow("word empty") << "" << "2";
    QTest::newRow("both empty") << "" << "";
}

void TestWordBankWindow::add_emptyFieldIsRefused()
{
    QFETCH(QString, word);
    QFETCH(QString, count);
    RecordingShell shell;
    TempWordBank bank(threeWords);
    const QList<TempWordBank::Row> before = bank.rows();
    QVERIFY(runManager([&](WordBankWindow *window) {
        const ListedRows listBefore = listedRows(window);
        typeInto(ciyu(window), word);
        typeInto(zishu(window), count);
        click(window, u"zengjiabtn");
        QCOMPARE(listedRows(window), listBefore);
        QCOMPARE(ciyu(window)->text(), word);
        QCOMPARE(zishu(window)->text(), count);
    }));
    QCOMPARE(shell.messages.size(), 1);
    QCOMPARE(shell.messages[0].text, QStringLiteral("词语、字数不能为空！"));
    QCOMPARE(shell.messages[0].flags, int(Shell::StopIcon));
    QCOMPARE(shell.messages[0].caption, QStringLiteral("提示"));
    QCOMPARE(bank.rows(), before);
}

void TestWordBankWindow::add_listsTheNewWordFirstAndClearsTheBoxes()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    QVERIFY(runManager([&](WordBankWindow *window) {
        typeInto(ciyu(window), QStringLiteral("河马"));
        // A count given as a Chinese numeral is stored as typed; the count box takes any text.
        typeInto(zishu(window), QStringLiteral("二"));
        click(window, u"zengjiabtn");
        QCOMPARE(ciyu(window)->text(), QString());
        QCOMPARE(zishu(window)->text(), QString());
        const ListedRows rows = listedRows(window);
        // After the add the list is read anew: four rows, newest first, with the new word on top
        // under the largest ID.
        QCOMPARE(rows, newestFirstRows(bank));
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].mid(1), QStringList({QStringLiteral("河马"), QStringLiteral("二")}));
        QVERIFY(rows[0][0].toLongLong() > rows[1][0].toLongLong());
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有4条词语"));
        QCOMPARE(gameState().wordcount, 4);
    }));
    QCOMPARE(shell.messages.size(), 1);
    QCOMPARE(shell.messages[0].text, QStringLiteral("添加成功！"));
    QCOMPARE(shell.messages[0].flags, int(Shell::InformationIcon));
    QCOMPARE(shell.messages[0].caption, QStringLiteral("提示"));
    // The bank, oldest first, now holds the three words and the new one at the end.
    QCOMPARE(bank.words(), threeWords + QStringList{QStringLiteral("河马")});
}

void TestWordBankWindow::modify_withoutSelectionAsksForOne()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    const QList<TempWordBank::Row> before = bank.rows();
    QVERIFY(runManager([&](WordBankWindow *window) {
        // Only the word is typed; the count box gets the suggestion 2 from it, and no row is
        // selected.
        typeInto(ciyu(window), QStringLiteral("河马"));
        click(window, u"updatebtn");
        QCOMPARE(ciyu(window)->text(), QStringLiteral("河马"));
        QCOMPARE(zishu(window)->text(), QStringLiteral("2"));
        QCOMPARE(listedRows(window), newestFirstRows(bank));
    }));
    QCOMPARE(shell.messages.size(), 1);
    QCOMPARE(shell.messages[0].text, QStringLiteral("请选择词语！"));
    QCOMPARE(shell.messages[0].flags, int(Shell::InformationIcon));
    QCOMPARE(shell.messages[0].caption, QStringLiteral("提示"));
    QCOMPARE(bank.rows(), before);
}

void TestWordBankWindow::modify_emptyFieldIsRefused()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    const QList<TempWordBank::Row> before = bank.rows();
    QVERIFY(runManager([&](WordBankWindow *window) {
        // Row 0 is 长颈鹿; with its count cleared the modify is refused and the word box keeps the
        // copied word.
        clickRow(window, 0);
        typeInto(zishu(window), QString());
        click(window, u"updatebtn");
        QCOMPARE(ciyu(window)->text(), QStringLiteral("长颈鹿"));
    }));
    QCOMPARE(shell.messages.size(), 1);
    QCOMPARE(shell.messages[0].text, QStringLiteral("词语、字数不能为空！"));
    QCOMPARE(shell.messages[0].flags, int(Shell::StopIcon));
    QCOMPARE(bank.rows(), before);
}

void TestWordBankWindow::modify_changesTheSelectedRowOnly()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    QList<TempWordBank::Row> expected = bank.rows();
    QVERIFY(runManager([&](WordBankWindow *window) {
        clickRow(window, 1); // 小猫
        typeInto(ciyu(window), QStringLiteral("小狗"));
        typeInto(zishu(window), QStringLiteral("两"));
        click(window, u"updatebtn");
        // The boxes keep what was typed; the list is read anew, newest first.
        QCOMPARE(ciyu(window)->text(), QStringLiteral("小狗"));
        QCOMPARE(zishu(window)->text(), QStringLiteral("两"));
        QCOMPARE(listedRows(window), newestFirstRows(bank));
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有3条词语"));
        // selectedid still names the modified row; expected is read oldest first, and with three
        // rows index 1 is 小猫, the same as row 1 newest first.
        QCOMPARE(gameState().selectedid, QString::number(expected[1].id));
    }));
    QCOMPARE(shell.messages.size(), 1);
    QCOMPARE(shell.messages[0].text, QStringLiteral("修改成功！"));
    QCOMPARE(shell.messages[0].flags, int(Shell::InformationIcon));
    QCOMPARE(shell.messages[0].caption, QStringLiteral("提示"));
    expected[1].word = QStringLiteral("小狗");
    expected[1].count = QStringLiteral("两");
    QCOMPARE(bank.rows(), expected);
}

void TestWordBankWindow::modify_ofAWordAnotherRowHolds_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("row"); // clicked, newest first
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("refused");
    // Each row lists the words put in the bank, the row clicked, the word and count typed, and
    // whether the modify must be refused as a duplicate.
    QTest::newRow("another row's word") << threeWords << 0 << "大象" << "3" << true;
    QTest::newRow("another row's word, another count") << threeWords << 1 << "长颈鹿" << "9" << true;
    // Keeping the row's own word is no duplicate; only other rows count.
    QTest::newRow("the row's own word, a new count") << threeWords << 1 << "小猫" << "两" << false;
    QTest::newRow("the row's own word and count") << threeWords << 2 << "大象" << "2" << false;
    QTest::newRow("a word two rows hold, one of them selected")
        << QStringList({"大象", "小猫", "大象"}) << 0 << "大象" << "3" << true;
    QTest::newRow("a word no row holds") << threeWords << 0 << "河马" << "2" << false;
    // A trailing blank makes another word, so the duplicate test compares words exactly.
    QTest::newRow("another row's word but for a space") << threeWords << 0 << "大象 " << "2" << false;
}

// A modify, as an add, refuses a word that another row already holds; the
// row keeps its word and the boxes what was typed.
void TestWordBankWindow::modify_ofAWordAnotherRowHolds()
{
    QFETCH(QStringList, words);
    QFETCH(int, row);
    QFETCH(QString, word);
    QFETCH(QString, count);
    QFETCH(bool, refused);
    RecordingShell shell;
    TempWordBank bank(words);
    QList<TempWordBank::Row> expected = bank.rows();
    QVERIFY(runManager([&](WordBankWindow *window) {
        const ListedRows listBefore = listedRows(window);
        clickRow(window, row);
        typeInto(ciyu(window), word);
        typeInto(zishu(window), count);
        click(window, u"updatebtn");
        QCOMPARE(ciyu(window)->text(), word);
        QCOMPARE(zishu(window)->text(), count);
        if (refused)
            QCOMPARE(listedRows(window), listBefore);
        else
            QCOMPARE(listedRows(window), newestFirstRows(bank));
    }));
    QCOMPARE(shell.messages.size(), 1);
    if (refused) {
        QCOMPARE(shell.messages[0].text, QStringLiteral("已经有这个词了！"));
        QCOMPARE(shell.messages[0].flags, int(Shell::StopIcon));
    } else {
        QCOMPARE(shell.messages[0].text, QStringLiteral("修改成功！"));
        QCOMPARE(shell.messages[0].flags, int(Shell::InformationIcon));
        // The list runs newest first and the bank's rows oldest first, so row r of the list is
        // index size - 1 - r; with three rows, row 0 is index 2.
        const qsizetype changed = expected.size() - 1 - row;
        expected[changed].word = word;
        expected[changed].count = count;
    }
    QCOMPARE(shell.messages[0].caption, QStringLiteral("提示"));
    QCOMPARE(bank.rows(), expected);
}

// After a modify the list is read anew: the modified row is still the one
// selected, in sight, so that a second modify changes what the player sees
// selected.
void TestWordBankWindow::modify_keepsTheModifiedRowSelectedAndInSight()
{
    RecordingShell shell;
    TempWordBank bank;
    // 300 rows, so row 250 lies far below what the list shows at first, and the list must scroll
    // to reach it.
    bank.fill(300);
    QList<TempWordBank::Row> expected = bank.rows();
    QVERIFY(runManager([&](WordBankWindow *window) {
        QTableView *list = xinxi(window);
        clickRow(window, 250); // far down the list
        const QString id = gameState().selectedid;
        // Row 250, newest first, is index 300 - 1 - 250 = 49 of the rows read oldest first.
        QCOMPARE(id, QString::number(expected[49].id));
        // Two modifies in a row: the second one only hits the right row if the first left the
        // selection on it after the list was read anew.
        for (const QString &word : {QStringLiteral("学生"), QStringLiteral("喝绿茶")}) {
            typeInto(ciyu(window), word);
            typeInto(zishu(window), QStringLiteral("两"));
            click(window, u"updatebtn");
            const QModelIndexList selected = list->selectionModel()->selectedRows(WordListModel::WordColumn);
            QCOMPARE(selected.size(), 1);
            QCOMPARE(selected[0].row(), 250);
            QCOMPARE(list->currentIndex().row(), 250);
            QCOMPARE(selected[0].data().toString(), word);
            QCOMPARE(list->model()->index(250, WordListModel::IdColumn).data().toString(), id);
            // The modified row lies wholly inside the viewport, so the reload scrolled back to it.
            QVERIFY(list->viewport()->rect().contains(list->visualRect(selected[0])));
            // The boxes keep what was typed.
            QCOMPARE(ciyu(window)->text(), word);
            QCOMPARE(zishu(window)->text(), QStringLiteral("两"));
        }
        QCOMPARE(gameState().selectedid, id);
    }));
    // One success message for each of the two modifies.
    QCOMPARE(shell.messages.size(), 2);
    expected[49].word = QStringLiteral("喝绿茶");
    expected[49].count = QStringLiteral("两");
    QCOMPARE(bank.rows(), expected);
}

void TestWordBankWindow::delete_withoutSelectionAsksForOne()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    const QList<TempWordBank::Row> before = bank.rows();
    QVERIFY(runManager([&](WordBankWindow *window) { click(window, u"shanchbtn"); }));
    QCOMPARE(shell.messages.size(), 1);
    QCOMPARE(shell.messages[0].text, QStringLiteral("请选择词语！"));
    QCOMPARE(shell.messages[0].flags, int(Shell::InformationIcon));
    QCOMPARE(shell.messages[0].caption, QStringLiteral("提示"));
    QCOMPARE(bank.rows(), before);
}

void TestWordBankWindow::delete_cancelChangesNothing()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    const QList<TempWordBank::Row> before = bank.rows();
    QVERIFY(runManager([&](WordBankWindow *window) {
        clickRow(window, 1);
        // The next question the shell is asked is answered with Cancel.
        shell.answerNext(Shell::Cancel);
        click(window, u"shanchbtn");
        QCOMPARE(ciyu(window)->text(), QStringLiteral("小猫"));
        QCOMPARE(listedRows(window), newestFirstRows(bank));
        QCOMPARE(gameState().selectedid, QString::number(before[1].id));
    }));
    QCOMPARE(shell.messages.size(), 1);
    QCOMPARE(shell.messages[0].text, QStringLiteral("确认删除"));
    // The confirmation carries the OK/Cancel buttons and the warning caption.
    QCOMPARE(shell.messages[0].flags, int(Shell::OkCancel));
    QCOMPARE(shell.messages[0].caption, QStringLiteral("警告"));
    QCOMPARE(bank.rows(), before);
}

void TestWordBankWindow::delete_removesTheRowAndForgetsTheSelection()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    QList<TempWordBank::Row> expected = bank.rows();
    QVERIFY(runManager([&](WordBankWindow *window) {
        clickRow(window, 1); // 小猫
        // Without answerNext the confirmation is accepted, so the row is deleted.
        click(window, u"shanchbtn");
        QCOMPARE(ciyu(window)->text(), QString());
        QCOMPARE(zishu(window)->text(), QString());
        QCOMPARE(gameState().selectedid, QString());
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有2条词语"));
        ListedRows rows = listedRows(window);
        // The list is newest first, so it is sorted by ID before comparing with the bank's rows 0
        // and 2.
        std::sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) {
            return a[0].toLongLong() < b[0].toLongLong();
        });
        QCOMPARE(rows, ListedRows({cellsOf(expected[0]), cellsOf(expected[2])}));

        // The word is gone: neither a second delete nor a modify acts on it.
        typeInto(ciyu(window), QStringLiteral("河马"));
        click(window, u"shanchbtn");
        click(window, u"updatebtn");
    }));
    QCOMPARE(shell.messages.size(), 3);
    QCOMPARE(shell.messages[0].text, QStringLiteral("确认删除"));
    QCOMPARE(shell.messages[1].text, QStringLiteral("请选择词语！"));
    QCOMPARE(shell.messages[2].text, QStringLiteral("请选择词语！"));
    expected.removeAt(1);
    QCOMPARE(bank.rows(), expected);
}

void TestWordBankWindow::selection_ofAnEarlierVisitStays_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::newRow("delete") << true;
    QTest::newRow("modify") << false;
}

void TestWordBankWindow::selection_ofAnEarlierVisitStays()
{
    QFETCH(bool, deleting);
    RecordingShell shell;
    TempWordBank bank(threeWords);
    QList<TempWordBank::Row> expected = bank.rows();
    // The first visit selects 大象 and closes; gameState keeps its ID after the window is gone.
    QVERIFY(runManager([](WordBankWindow *window) { clickRow(window, 2); })); // 大象
    QCOMPARE(gameState().selectedid, QString::number(expected[0].id));
    // On the second visit the boxes start empty, yet the selection of the first visit still
    // applies, and the delete or modify acts on 大象.
    QVERIFY(runManager([&](WordBankWindow *window) {
        QCOMPARE(ciyu(window)->text(), QString());
        if (deleting) {
            click(window, u"shanchbtn");
        } else {
            typeInto(ciyu(window), QStringLiteral("非洲象"));
            click(window, u"updatebtn");
        }
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有%1条词语").arg(deleting ? 2 : 3));
    }));
    if (deleting) {
        expected.removeFirst();
    } else {
        expected[0].word = QStringLiteral("非洲象");
        // The count becomes 3, the suggestion made when 非洲象 was typed.
        expected[0].count = QStringLiteral("3");
    }
    QCOMPARE(bank.rows(), expected);
    // The last message is the delete's confirmation or the modify's success.
    QCOMPARE(shell.messages.last().text, deleting ? QStringLiteral("确认删除") : QStringLiteral("修改成功！"));
}

void TestWordBankWindow::rejectedChange_isToldAndKeepsBoxesAndList_data()
{
    // How the bank refuses: another program holds it, the bank cannot be
    // written, the disk is full, a trigger aborts the statement with its own
    // text, a trigger drops it silently, or the row is already gone.
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("message");
    // Each command's button name, and the prefix its failure message starts with.
    const struct {
        const char *command;
        const char *prefix;
    } commands[] = {{"zengjiabtn", "添加失败："}, {"updatebtn", "修改失败："}, {"shanchbtn", "删除失败："}};
    for (const auto &command : commands) {
        const QString prefix = QString::fromUtf8(command.prefix);
        // qstrcmp compares the C strings' contents, not their addresses.
        const bool adding = qstrcmp(command.command, "zengjiabtn") == 0;
        const bool deleting = qstrcmp(command.command, "shanchbtn") == 0;
        QTest::addRow("%s, bank locked", command.command)
            << command.command << int(Locked) << prefix + QStringLiteral("词库正被另一个程序使用，请稍后再试");
        QTest::addRow("%s, bank read-only", command.command)
            << command.command << int(ReadOnly) << prefix + QStringLiteral("词库文件或它所在的文件夹是只读的");
        if (!deleting) // a delete never needs more room
            QTest::addRow("%s, disk full", command.command)
                << command.command << int(DiskFull) << prefix + QStringLiteral("磁盘已满");
        QTest::addRow("%s, aborted by a trigger", command.command) << command.command << int(Aborted)
                                                                   << prefix + QStringLiteral("只读");
        QTest::addRow("%s, dropped by a trigger", command.command)
            << command.command << int(Dropped)
            << prefix + (adding ? QStringLiteral("词库没有收下这个词语") : QStringLiteral("这个词语已经不在词库中"));
        // An add has no existing row that could vanish, so only the modify and the delete get that
        // row; that makes 5 rows for the add, 6 for the modify and 5 for the delete.
        if (!adding)
            QTest::addRow("%s, row deleted meanwhile", command.command)
                << command.command << int(Gone) << prefix + QStringLiteral("这个词语已经不在词库中");
    }
}

void TestWordBankWindow::rejectedChange_isToldAndKeepsBoxesAndList()
{
    QFETCH(QString, command);
    QFETCH(int, refusal);
    QFETCH(QString, message);
    RecordingShell shell;
    TempWordBank bank(threeWords);
    // A short busy time-out, so the locked rows fail quickly.
    const ShortBusyTimeout shortWait(200);
    // The SQL operation each command runs, named in the triggers below.
    const QString operation = command == QLatin1String("zengjiabtn") ? QStringLiteral("insert")
                              : command == QLatin1String("updatebtn") ? QStringLiteral("update")
                                                                      : QStringLiteral("delete");
    // A word that needs pages of its own, for the full disk.
    const QString word = refusal == DiskFull ? QString(3000, u'满') : QStringLiteral("小狗");
    QList<TempWordBank::Row> expected = bank.rows();
    QVERIFY(runManager([&](WordBankWindow *window) {
        const ListedRows listBefore = listedRows(window);
        // The modify and the delete need a row, so 小猫 is selected; the add needs none.
        if (command != QLatin1String("zengjiabtn"))
            clickRow(window, 1); // 小猫
        typeInto(ciyu(window), word);
        typeInto(zishu(window), QStringLiteral("两"));
        // The selection is captured after typing and before the refusal, and must be the same
        // afterwards.
        const QString selected = gameState().selectedid;
        auto *connection = window->findChild<WordBankConnection *>(QStringLiteral("外部数据库1"));

        std::unique_ptr<BankLock> lock;
        switch (refusal) {
        case Locked:
            // Another program's lock, held until just after the click.
            lock = std::make_unique<BankLock>(bank.path());
            break;
        case ReadOnly:
            // SQLite answers a write to a write-protected file or folder so;
            // the tests run as root, who may write to any file, so the
            // window's connection is made read-only instead.
            QVERIFY(connection->execute({QStringLiteral("pragma query_only = 1"), {}}).ok);
            break;
        case DiskFull:
            // The bank may not grow by a page, as on a full disk.
            QVERIFY(connection->execute({QStringLiteral("pragma max_page_count = 1"), {}}).ok);
            break;
        case Aborted:
            // A trigger that aborts the statement with its own text, which must appear after the
            // prefix.
            bank.exec(QStringLiteral("create trigger readonly before %1 on ciyu begin select raise(abort,'只读'); end")
                          .arg(operation));
            break;
        case Dropped:
            // raise(ignore) drops the statement without an error, so the window must notice that
            // no row changed.
            bank.exec(QStringLiteral("create trigger dropped before %1 on ciyu begin select raise(ignore); end")
                          .arg(operation));
            break;
        case Gone:
            // The selected row is deleted behind the window's back; the deletion is real, so
            // expected loses the row too.
            bank.exec(QStringLiteral("delete from ciyu where ID=?"), {expected[1].id});
            expected.removeAt(1);
            break;
        }
        // Messages shown so far are dropped, so only those of the command are counted.
        shell.messages.clear();
        click(window, command);
        // Releasing the lock lets bank.rows read the file at the end.
        lock.reset();

        QCOMPARE(ciyu(window)->text(), word);
        QCOMPARE(zishu(window)->text(), QStringLiteral("两"));
        // After a refusal the list is not read anew: it still shows three rows, even when the bank
        // now holds two.
        QCOMPARE(listedRows(window), listBefore);
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有3条词语"));
        QCOMPARE(gameState().selectedid, selected);
    }));
    const bool deleting = command == QLatin1String("shanchbtn");
    // A delete first asks for confirmation, accepted by default, before its failure is told.
    QCOMPARE(shell.messages.size(), deleting ? 2 : 1);
    if (deleting)
        QCOMPARE(shell.messages[0].text, QStringLiteral("确认删除"));
    const RecordingShell::Message &failure = shell.messages.last();
    QCOMPARE(failure.text, message);
    QCOMPARE(failure.flags, int(Shell::StopIcon));
    QCOMPARE(failure.caption, QStringLiteral("提示"));
    QCOMPARE(bank.rows(), expected);
}

void TestWordBankWindow::lockedBank_commandWaitsOnceWithTheBusyCursor_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("add") << "zengjiabtn";
    QTest::newRow("modify") << "updatebtn";
    QTest::newRow("delete") << "shanchbtn";
}

// Another program holds the bank through a whole command. The command waits
// the busy time-out once (an add used to wait on its duplicate test and again
// on its insert), with the busy cursor, which another thread looks at while
// the command waits; the message box after it has the ordinary cursor again.
void TestWordBankWindow::lockedBank_commandWaitsOnceWithTheBusyCursor()
{
    QFETCH(QString, command);
    RecordingShell shell;
    TempWordBank bank(threeWords);
    const QList<TempWordBank::Row> before = bank.rows();
    // A time-out of two seconds, long enough to tell one wait from two.
    constexpr int wait = 2000;
    const ShortBusyTimeout shortWait(wait);
    QVERIFY(runManager([&](WordBankWindow *window) {
        if (command != QLatin1String("zengjiabtn"))
            clickRow(window, 1);
        typeInto(ciyu(window), QStringLiteral("小狗"));
        typeInto(zishu(window), QStringLiteral("2"));
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);

        // Written by the other thread and read here, hence atomic; -1 means no override cursor was
        // set.
        std::atomic<int> cursorWhileWaiting = -1;
        qint64 milliseconds = 0;
        {
            // It looks at the cursor halfway: the command waits by now.
            const BankLockFromAThread otherProgram(bank.path(), BankLockFromAThread::untilItGoes, wait / 2, [&] {
                const QCursor *cursor = QGuiApplication::overrideCursor();
                cursorWhileWaiting = cursor ? int(cursor->shape()) : -1;
            });
            QElapsedTimer spent;
            spent.start();
            click(window, command);
            // Measured around the click alone, which runs the whole command and its message.
            milliseconds = spent.elapsed();
        }

        QCOMPARE(cursorWhileWaiting.load(), int(Qt::WaitCursor));
        // The busy cursor is gone again once the command has returned.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        // Two waits would take twice as long; a long time-out leaves room
        // for a busy machine.
        QVERIFY2(milliseconds >= wait && milliseconds < wait * 7 / 4, qPrintable(QString::number(milliseconds)));
    }));
    QVERIFY(!shell.messages.isEmpty());
    // The message ends with the locked-bank reason, after whatever prefix the command uses.
    QVERIFY2(shell.messages.last().text.endsWith(QStringLiteral("：词库正被另一个程序使用，请稍后再试")),
             qPrintable(shell.messages.last().text));
    QCOMPARE(bank.rows(), before);
}

void TestWordBankWindow::removedBank_changesAreToldAsFailedAndNothingIsRecreated_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    QTest::newRow("add") << "zengjiabtn" << "添加失败：数据库不存在";
    QTest::newRow("modify") << "updatebtn" << "修改失败：数据库不存在";
    QTest::newRow("delete") << "shanchbtn" << "删除失败：数据库不存在";
}

// The file goes while the manager shows it (another program or the player
// deleted it): a change cannot be kept anywhere, so it is told as failed, and
// no new empty bank appears in its place.
void TestWordBankWindow::removedBank_changesAreToldAsFailedAndNothingIsRecreated()
{
    QFETCH(QString, command);
    QFETCH(QString, message);
    RecordingShell shell;
    TempWordBank bank(threeWords);
    QVERIFY(runManager([&](WordBankWindow *window) {
        const ListedRows listBefore = listedRows(window);
        if (command != QLatin1String("zengjiabtn"))
            clickRow(window, 1);
        typeInto(ciyu(window), QStringLiteral("小狗"));
        typeInto(zishu(window), QStringLiteral("2"));
        // The file goes while the window's connection is open, after the boxes are filled.
        bank.remove();
        shell.messages.clear();
        click(window, command);
        // The window does not ask to be destroyed; the player can go on.
        QVERIFY(!window->destroyRequested());
        QCOMPARE(listedRows(window), listBefore);
        QCOMPARE(ciyu(window)->text(), QStringLiteral("小狗"));
    }));
    QVERIFY(!shell.messages.isEmpty());
    // No message may report success, not even one shown before the failure.
    for (const RecordingShell::Message &told : std::as_const(shell.messages))
        QVERIFY2(!told.text.contains(QStringLiteral("成功")), qPrintable(told.text));
    QCOMPARE(shell.messages.last().text, message);
    QCOMPARE(shell.messages.last().flags, int(Shell::StopIcon));
    QCOMPARE(shell.endRequests, 0);
    // Neither the failed command nor closing the window brings an empty bank back.
    QVERIFY(!QFileInfo::exists(bank.path()));
}

void TestWordBankWindow::search_listsMatchingWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("found"); // words found, in the bank's order
    // Each row lists the word and count typed and the words found; search results run oldest
    // first, unlike the newest-first list after opening.
    QTest::newRow("count 2 alone") << "" << "2" << QStringList({"大象", "小猫", "大鹏", "2"});
    QTest::newRow("count 3 alone") << "" << "3" << QStringList({"长颈鹿", "大熊猫"});
    QTest::newRow("count no row has") << "" << "7" << QStringList();
    QTest::newRow("word alone, anywhere in the word") << "大" << "" << QStringList({"大象", "大熊猫", "大鹏"});
    QTest::newRow("word and count") << "大" << "2" << QStringList({"大象", "大鹏"});
    QTest::newRow("word and count, one match") << "猫" << "3" << QStringList({"大熊猫"});
    QTest::newRow("word and count, no match") << "象" << "3" << QStringList();
    // The count is compared as text, so 02 does not find the rows stored with 2.
    QTest::newRow("count text compared as text") << "" << "02" << QStringList();
    QTest::newRow("both empty lists the whole bank")
        << "" << "" << QStringList({"大象", "小猫", "长颈鹿", "大熊猫", "大鹏", "2"});
}

void TestWordBankWindow::search_listsMatchingWords()
{
    QFETCH(QString, word);
    QFETCH(QString, count);
    QFETCH(QStringList, found);
    RecordingShell shell;
    TempWordBank bank;
    bank.insert(QStringLiteral("大象"), QStringLiteral("2"));
    bank.insert(QStringLiteral("小猫"), QStringLiteral("2"));
    bank.insert(QStringLiteral("长颈鹿"), QStringLiteral("3"));
    bank.insert(QStringLiteral("大熊猫"), QStringLiteral("3"));
    bank.insert(QStringLiteral("大鹏"), QStringLiteral("2"));
    bank.insert(QStringLiteral("2"), QStringLiteral("2"));
    // The count is a full-width digit two, which no search for the ASCII digit 2 finds, so 山羊
    // appears only when the whole bank is listed.
    bank.insert(QStringLiteral("山羊"), QStringLiteral("２"));
    if (count.isEmpty() && word.isEmpty())
        found.append(QStringLiteral("山羊"));
    QVERIFY(runManager([&](WordBankWindow *window) {
        typeInto(ciyu(window), word);
        typeInto(zishu(window), count);
        click(window, u"selectbtn");
        QStringList words;
        for (const QStringList &row : listedRows(window)) {
            words.append(row[1]);
            // Each row found must hold exactly the count that was typed.
            if (!count.isEmpty())
                QCOMPARE(row[2], count);
        }
        QCOMPARE(words, found);
        // A search sets the label to its own text, with the number found, and wordcount to the
        // same number.
        QCOMPARE(tiaoshu(window), QStringLiteral("查询到有%1条词语").arg(found.size()));
        QCOMPARE(gameState().wordcount, found.size());
        // A search leaves both boxes as they were.
        QCOMPARE(ciyu(window)->text(), word);
        QCOMPARE(zishu(window)->text(), count);
    }));
    QVERIFY(shell.messages.isEmpty());
}

void TestWordBankWindow::search_countFiltersOnlyWhenThePlayerGaveIt_data()
{
    // Puts a count into the box of the manager, after 大 was typed as the word.
    using GiveCount = std::function<void(WordBankWindow *)>;
    QTest::addColumn<GiveCount>("giveCount");
    QTest::addColumn<QStringList>("found");
    // Every word containing 大, of lengths 2, 3, 2 and 5.
    const QStringList everyDa = {"大象", "大熊猫", "大鹏", "大熊猫玩偶"};
    // Only the suggested 1 is in the box; it must not filter, since no word has one character.
    QTest::newRow("the suggestion is left out") << GiveCount([](WordBankWindow *) {}) << everyDa;
    QTest::newRow("typed count") << GiveCount([](WordBankWindow *window) { typeInto(zishu(window), "2"); })
                                 << QStringList({"大象", "大鹏"});
    // A typed 1 equal to the suggestion does filter and finds nothing, so the window must tell a
    // typed count from a suggested one by where it came from, not by its value.
    QTest::newRow("typed count equal to the suggestion")
        << GiveCount([](WordBankWindow *window) { typeInto(zishu(window), "1"); }) << QStringList();
    // End and Backspace delete the suggested 1, then 3 is typed, which finds 大熊猫 only.
    QTest::newRow("typed key by key") << GiveCount([](WordBankWindow *window) {
        QTest::keyClick(zishu(window), Qt::Key_End);
        QTest::keyClick(zishu(window), Qt::Key_Backspace);
        QTest::keyClick(zishu(window), Qt::Key_3);
    }) << QStringList({"大熊猫"});
    // Select-all and paste replace the suggestion with 5.
    QTest::newRow("pasted count") << GiveCount([](WordBankWindow *window) {
        QApplication::clipboard()->setText(QStringLiteral("5"));
        QTest::keyClick(zishu(window), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(zishu(window), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(zishu(window)->text(), QStringLiteral("5"));
    }) << QStringList({"大熊猫玩偶"});
    // With the count cleared, the search is by the word alone.
    QTest::newRow("count cleared") << GiveCount([](WordBankWindow *window) { typeInto(zishu(window), ""); })
                                   << everyDa;
    // A value set through the accessibility interface counts as given by the player.
    QTest::newRow("count set by a screen reader") << GiveCount([](WordBankWindow *window) {
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(zishu(window));
        QVERIFY(box);
        box->setText(QAccessible::Value, QStringLiteral("3"));
        QCOMPARE(zishu(window)->text(), QStringLiteral("3"));
    }) << QStringList({"大熊猫"});
    // The copied row brings its count 5; typing the word again replaces it with a suggestion,
    // which does not filter.
    QTest::newRow("count of a copied row, then the word typed again") << GiveCount([](WordBankWindow *window) {
        clickRow(window, 0); // 大熊猫玩偶, 5
        typeInto(ciyu(window), QStringLiteral("大"));
    }) << everyDa;
}

// Typing a word suggests its count; a search by part of the word still finds
// words of every length, unless the player gave a count.
void TestWordBankWindow::search_countFiltersOnlyWhenThePlayerGaveIt()
{
    using GiveCount = std::function<void(WordBankWindow *)>;
    QFETCH(GiveCount, giveCount);
    QFETCH(QStringList, found);
    RecordingShell shell;
    TempWordBank bank;
    for (const char *word : {"大象", "小猫", "长颈鹿", "大熊猫", "大鹏", "大熊猫玩偶"})
        bank.insert(QString::fromUtf8(word), QString::number(QString::fromUtf8(word).size()));
    QVERIFY(runManager([&](WordBankWindow *window) {
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        typeInto(ciyu(window), QStringLiteral("大"));
        // Typing 大 suggests 1 before any count is given.
        QCOMPARE(zishu(window)->text(), QStringLiteral("1"));
        giveCount(window);
        // The count is read after it is given, to check that the search leaves the box as it was.
        const QString count = zishu(window)->text();
        click(window, u"selectbtn");
        QStringList words;
        for (const QStringList &row : listedRows(window))
            words.append(row[1]);
        QCOMPARE(words, found);
        QCOMPARE(tiaoshu(window), QStringLiteral("查询到有%1条词语").arg(found.size()));
        QCOMPARE(ciyu(window)->text(), QStringLiteral("大"));
        QCOMPARE(zishu(window)->text(), count);
    }));
    QVERIFY(shell.messages.isEmpty());
}

void TestWordBankWindow::search_copiedRowFiltersByItsCount()
{
    RecordingShell shell;
    TempWordBank bank;
    bank.insert(QStringLiteral("大熊猫"), QStringLiteral("3"));
    // The same word twice with different counts; row 0, newest first, has the count 三.
    bank.insert(QStringLiteral("大熊猫"), QStringLiteral("三"));
    QVERIFY(runManager([&](WordBankWindow *window) {
        clickRow(window, 0);
        QCOMPARE(zishu(window)->text(), QStringLiteral("三"));
        // A count copied from a row counts as given, so the search filters by it and finds one
        // row.
        click(window, u"selectbtn");
        QCOMPARE(listedRows(window).size(), 1);
        QCOMPARE(listedRows(window)[0][2], QStringLiteral("三"));
    }));
}

void TestWordBankWindow::search_fortyInARowStillListRows()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    QVERIFY(runManager([&](WordBankWindow *window) {
        typeInto(ciyu(window), QStringLiteral("象"));
        typeInto(zishu(window), QString());
        // Forty searches in a row must each still find the one row.
        for (int search = 1; search <= 40; ++search) {
            click(window, u"selectbtn");
            QCOMPARE(listedRows(window).size(), 1);
            QCOMPARE(listedRows(window)[0][1], QStringLiteral("大象"));
            QCOMPARE(tiaoshu(window), QStringLiteral("查询到有1条词语"));
        }
        // The list and the duplicate test still see the bank afterwards.
        typeInto(ciyu(window), QStringLiteral("小猫"));
        // The count box is empty, so the add is refused as a duplicate and not for the empty
        // field, which shows that the duplicate test still reads the bank.
        click(window, u"zengjiabtn");
        QCOMPARE(shell.messages.size(), 1);
        QCOMPARE(shell.messages[0].text, QStringLiteral("已经有这个词了！"));
        auto *connection = window->findChild<WordBankConnection *>(QStringLiteral("外部数据库1"));
        // After forty searches and an add the connection holds a single record set, not one per
        // search.
        QCOMPARE(connection->heldRecordSets(), 1);
    }));
}

// Words made of quotes, LIKE wildcards, a backslash, comment dashes, a second statement, 200
// characters, emoji and noncharacters; each must be stored, found and changed exactly as typed.
void TestWordBankWindow::hostileWords_surviveAddSearchModifyDelete_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("apostrophe") << "I'm 大象";
    QTest::newRow("apostrophes closing the literal") << "' or '1'='1";
    QTest::newRow("double quotes") << "说\"你好\"";
    QTest::newRow("percent alone") << "%";
    QTest::newRow("percent in a word") << "100%纯";
    QTest::newRow("underscore alone") << "_";
    QTest::newRow("underscore in a word") << "a_b";
    QTest::newRow("backslash") << "a\\%";
    QTest::newRow("comment dashes") << "猫--";
    QTest::newRow("statement after a semicolon") << "狗'; delete from ciyu; --";
    QTest::newRow("200 characters") << QString(100, u'龙') + QString(100, u'x');
    QTest::newRow("emoji") << "🐘🦒";
    QTest::newRow("leading U+FFFE") << QStringLiteral("\uFFFE大象");
    QTest::newRow("U+FFFF inside") << QStringLiteral("长\uFFFF颈鹿");
}

void TestWordBankWindow::hostileWords_surviveAddSearchModifyDelete()
{
    QFETCH(QString, word);
    RecordingShell shell;
    TempWordBank bank(threeWords);
    const QList<TempWordBank::Row> original = bank.rows();
    // The modified word is the word with one character appended.
    const QString changed = word + QStringLiteral("改");
    QVERIFY(runManager([&](WordBankWindow *window) {
        // Add.
        typeInto(ciyu(window), word);
        // The suggestion counts code points: toUcs4 gives one element per character, surrogate
        // pairs included.
        QCOMPARE(zishu(window)->text(), QString::number(word.toUcs4().size()));
        click(window, u"zengjiabtn");
        QCOMPARE(shell.messages.size(), 1);
        QCOMPARE(shell.messages.last().text, QStringLiteral("添加成功！"));
        QList<TempWordBank::Row> rows = bank.rows();
        QCOMPARE(rows.size(), 4);
        // The three original rows are unchanged, so no part of the word ran as a statement.
        QCOMPARE(rows.mid(0, 3), original);
        QCOMPARE(rows[3].word, word);
        const QString id = QString::number(rows[3].id);
        // The new row is on top of the list, with the ID the bank gave it.
        QCOMPARE(listedRows(window)[0], QStringList({id, word, rows[3].count}));

        // A second add of the same word is a duplicate.
        typeInto(ciyu(window), word);
        click(window, u"zengjiabtn");
        QCOMPARE(shell.messages.last().text, QStringLiteral("已经有这个词了！"));

        // Search finds this word and nothing else.
        typeInto(zishu(window), QString());
        click(window, u"selectbtn");
        QCOMPARE(listedRows(window), ListedRows({{id, word, rows[3].count}}));
        QCOMPARE(tiaoshu(window), QStringLiteral("查询到有1条词语"));

        // Modify.
        clickRow(window, 0);
        QCOMPARE(gameState().selectedid, id);
        QCOMPARE(ciyu(window)->text(), word);
        typeInto(ciyu(window), changed);
        click(window, u"updatebtn");
        QCOMPARE(shell.messages.last().text, QStringLiteral("修改成功！"));
        rows = bank.rows();
        QCOMPARE(rows.mid(0, 3), original);
        QCOMPARE(rows[3].word, changed);
        // The count stored is the suggestion for the changed word, made when it was typed.
        QCOMPARE(rows[3].count, QString::number(changed.toUcs4().size()));

        // Delete.
        QCOMPARE(listedRows(window)[0][1], changed);
        clickRow(window, 0);
        click(window, u"shanchbtn");
        QCOMPARE(shell.messages.last().text, QStringLiteral("确认删除"));
    }));
    // Four messages: the add's success, the duplicate, the modify's success and the delete's
    // confirmation.
    QCOMPARE(shell.messages.size(), 4);
    // Once the delete is confirmed, the bank is back to the three original rows.
    QCOMPARE(bank.rows(), original);
}

// The widget tests need a full QApplication, unlike the file tests.
QTEST_MAIN(TestWordBankWindow)
#include "tst_wordbankwindow.moc"
