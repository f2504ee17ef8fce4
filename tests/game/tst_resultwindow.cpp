/*
 * Exercises the result window through Qt Test: each slot builds a ResultWindow either directly or
 * through loadModally, checks its labels, flags, geometry, focus handling and the optional recap
 * list of a round's words, and must leave no top-level widget behind. Modal cases queue a
 * zero-delay timer before calling loadModally, so their checks run once the event loop turns,
 * against QApplication::activeModalWidget, and then close the window themselves. The shared game
 * state is created once for the whole run and released at the end. Tests that set its answered and
 * correct counts read the labels while the window is shown.
 */
#include "app/gamestate.h"
#include "game/recaplist.h"
#include "game/resultwindow.h"
#include "platform/windows.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>

class TestResultWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { createGameState(); }
    void cleanupTestCase() { releaseGameState(); }
    // Runs after every test function and polls until no top-level widget is left, so a window
    // leaked by one test fails there instead of being picked up as the active modal widget by the
    // next.
    void cleanup();

    void window_hasItsSizeCaptionAndFrame();
    void labels_haveTheirPlaceAndLook_data();
    void labels_haveTheirPlaceAndLook();
    void labels_showTheTotalsOfTheGame_data();
    void labels_showTheTotalsOfTheGame();
    void window_takesNoKeyboardFocus();
    void escape_closesTheWindow();

    void recap_listsTheRoundsWordsInOrder();
    void recap_rowsAreReadAsShown();
    void recap_windowGrowsDownwardToHoldIt();
    void recap_beyond600Pixels_scrollsWithTheWheel();
    void recap_takesNoFocus_andEscapeStillCloses();
    void nothingShown_leavesTheWindowAsItWas();

private:
    // Loads the results of a round with `history` modally and runs `body` on
    // them once they show.
    void whileShown(const std::function<void(ResultWindow *)> &body, const RoundHistory &history = {});
};

namespace {

// Guessed, passed, a word drawn twice, a word that looks like markup, and the
// word on screen when the time ran out.
const RoundHistory scriptedRound = {
    {QStringLiteral("猫"), WordOutcome::Guessed},
    {QStringLiteral("开夜车"), WordOutcome::Passed},
    {QStringLiteral("猫"), WordOutcome::Guessed},
    {QStringLiteral("<b>狗</b>"), WordOutcome::Passed},
    {QStringLiteral("骑自行车"), WordOutcome::Unanswered},
};

// Builds a round of `words` entries, where odd positions are guessed and even ones passed, so 词语1
// is guessed and 词语2 passed; 60 words are enough to push the window past its 600-pixel height.
RoundHistory longRound(int words)
{
    RoundHistory history;
    for (int i = 1; i <= words; ++i)
        history.append({QStringLiteral("词语%1").arg(i), i % 2 ? WordOutcome::Guessed : WordOutcome::Passed});
    return history;
}

// The recap's rows, top to bottom.
QList<QLabel *> recapRows(const ResultWindow &window)
{
    QList<QLabel *> rows;
    // With no list, as for an empty round, the result is simply an empty list of rows.
    auto *list = window.findChild<RecapList *>(QStringLiteral("huiguliebiao"));
    if (!list)
        return rows;
    const QLayout *layout = list->widget()->layout();
    for (int i = 0; i < layout->count(); ++i) {
        // Layout items without a widget, such as spacers or stretches, give a null widget and are
        // skipped, so only the visible rows are collected in layout order.
        if (auto *row = qobject_cast<QLabel *>(layout->itemAt(i)->widget()))
            rows.append(row);
    }
    return rows;
}

} // namespace

void TestResultWindow::cleanup()
{
    // QTRY_VERIFY keeps processing events while it waits, so windows that are deleted later rather
    // than at once still count as gone if they go before the timeout.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestResultWindow::whileShown(const std::function<void(ResultWindow *)> &body, const RoundHistory &history)
{
    bool ran = false;
    // The zero-delay timer cannot fire until an event loop runs, which here is during loadModally,
    // so the lambda sees the window after it has become the active modal widget.
    QTimer::singleShot(0, this, [&] {
        // QPointer goes null if the body's actions delete the window, and the later close is then
        // skipped instead of touching a freed object.
        QPointer<ResultWindow> window = qobject_cast<ResultWindow *>(QApplication::activeModalWidget());
        ran = true;
        if (!window)
            return;
        body(window);
        if (window)
            window->close();
    });
    loadModally(new ResultWindow(nullptr, history));
    // `ran` is only set inside the timer, so this fails if loadModally returned before the event
    // loop ever turned.
    QVERIFY(ran);
}

void TestResultWindow::window_hasItsSizeCaptionAndFrame()
{
    whileShown([](ResultWindow *window) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->objectName(), QStringLiteral("resultwindow"));
        QCOMPARE(window->frameGeometry().size(), QSize(380, 250));
        QCOMPARE(window->windowTitle(), QStringLiteral("结果页"));
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!window->autoFillBackground());
        const QRect screen = window->screen()->availableGeometry();
        // A 1-pixel tolerance allows for integer halving, since QRect::center divides (left +
        // right) by 2 and an odd leftover cannot be split evenly.
        QVERIFY(qAbs(window->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(window->frameGeometry().center().y() - screen.center().y()) <= 1);
    });
}

void TestResultWindow::labels_haveTheirPlaceAndLook_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // The three labels share the left edge x = 72 and stack at y 40, 85 and 128; the middle one is
    // 8 pixels narrower than the others.
    QTest::newRow("zonggong") << "zonggong" << QRect(72, 40, 208, 32);
    QTest::newRow("zhengque") << "zhengque" << QRect(72, 85, 200, 32);
    QTest::newRow("caizhonglv") << "caizhonglv" << QRect(72, 128, 208, 32);
}

void TestResultWindow::labels_haveTheirPlaceAndLook()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    ResultWindow window;
    auto *label = window.findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("标签")); // until the window is created
    QCOMPARE(label->geometry(), geometry);
    QCOMPARE(label->font().families().value(0), QStringLiteral("黑体"));
    QVERIFY(label->font().families().contains(QStringLiteral("Noto Sans CJK SC")));
    QVERIFY(label->font().bold());
    QCOMPARE(label->font().pixelSize(), 14);
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(!label->wordWrap());
    QCOMPARE(label->frameShape(), QFrame::NoFrame);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
}

void TestResultWindow::labels_showTheTotalsOfTheGame_data()
{
    QTest::addColumn<qint32>("answered");
    QTest::addColumn<qint32>("correct");
    QTest::addColumn<QString>("rate");
    // Rates are correct divided by answered as a percentage with no fixed decimals, e.g. 3 of 5
    // gives 60 and 2 of 3 gives 66.66666666667, rounded at the last digit shown.
    QTest::newRow("3 of 5") << 5 << 3 << QStringLiteral("猜中率：60%");
    QTest::newRow("3 of 4") << 4 << 3 << QStringLiteral("猜中率：75%");
    QTest::newRow("1 of 3") << 3 << 1 << QStringLiteral("猜中率：33.33333333333%");
    QTest::newRow("2 of 3") << 3 << 2 << QStringLiteral("猜中率：66.66666666667%");
    QTest::newRow("2 of 2") << 2 << 2 << QStringLiteral("猜中率：100%");
    QTest::newRow("all skipped") << 4 << 0 << QStringLiteral("猜中率：0%");
    QTest::newRow("0 of 5") << 5 << 0 << QStringLiteral("猜中率：0%");
    // With nothing answered the rate reads 0% and no division by zero reaches the text.
    QTest::newRow("nothing answered") << 0 << 0 << QStringLiteral("猜中率：0%");
}

void TestResultWindow::labels_showTheTotalsOfTheGame()
{
    QFETCH(qint32, answered);
    QFETCH(qint32, correct);
    QFETCH(QString, rate);
    gameState().answered = answered;
    gameState().correct = correct;
    QStringList texts;
    // Texts are only collected inside the body and compared after the window has closed, so a
    // failed comparison cannot leave the modal window open.
    whileShown([&](ResultWindow *window) {
        for (const char *name : {"zonggong", "zhengque", "caizhonglv"})
            texts.append(window->findChild<QLabel *>(QString::fromLatin1(name))->text());
    });
    QCOMPARE(texts, QStringList({QStringLiteral("总共%1个词语").arg(answered),
                                 QStringLiteral("猜正确%1个词语").arg(correct), rate}));
    // The results only read the game state.
    QCOMPARE(gameState().answered, answered);
    QCOMPARE(gameState().correct, correct);
}

void TestResultWindow::window_takesNoKeyboardFocus()
{
    ResultWindow window;
    const QList<QWidget *> children = window.findChildren<QWidget *>();
    // Exactly three child widgets exist, which are the three labels, so the loop covers every
    // widget the window owns.
    QCOMPARE(children.size(), 3);
    for (const QWidget *child : children)
        QCOMPARE(child->focusPolicy(), Qt::NoFocus);
}

void TestResultWindow::escape_closesTheWindow()
{
    bool closedByEscape = false;
    QTimer::singleShot(0, this, [&] {
        QPointer<QWidget> window = QApplication::activeModalWidget();
        QVERIFY(qobject_cast<ResultWindow *>(window));
        QTest::keyClick(window, Qt::Key_Escape);
        // A null pointer counts as closed too, since Escape may delete the window as well as hide
        // it.
        closedByEscape = !window || !window->isVisible();
        if (window && window->isVisible())
            window->close();
    });
    loadModally(new ResultWindow);
    QVERIFY(closedByEscape);
}

void TestResultWindow::recap_listsTheRoundsWordsInOrder()
{
    ResultWindow window(nullptr, scriptedRound);
    QStringList texts;
    QList<QColor> colours;
    for (const QLabel *row : recapRows(window)) {
        texts.append(row->text());
        colours.append(row->palette().color(QPalette::WindowText));
        // Shown as stored: "<b>狗</b>" stays those eight characters.
        QCOMPARE(row->textFormat(), Qt::PlainText);
        QVERIFY(row->isVisibleTo(&window));
    }
    // Rows keep the round's order and its duplicates, so 猫 appears twice, and each starts with a
    // mark for its outcome: ✓ guessed, ✗ passed, ○ unanswered.
    QCOMPARE(texts, QStringList({"✓ 猫", "✗ 开夜车", "✓ 猫", "✗ <b>狗</b>", "○ 骑自行车"}));
    const QColor guessed = RecapList::guessedColour();
    const QColor passed = RecapList::passedColour();
    // An unanswered word keeps the window's own text colour instead of a colour of its own.
    const QColor unanswered = window.palette().color(QPalette::WindowText);
    QCOMPARE(colours, QList<QColor>({guessed, passed, guessed, passed, unanswered}));
    QCOMPARE(guessed, QColor(0x00, 0x64, 0x00)); // dark green
    QVERIFY(passed.red() == passed.green() && passed.green() == passed.blue() && passed != unanswered); // grey
}

void TestResultWindow::recap_rowsAreReadAsShown()
{
    ResultWindow window(nullptr, scriptedRound);
    const QList<QLabel *> rows = recapRows(window);
    QCOMPARE(rows.size(), scriptedRound.size());
    for (QLabel *row : rows) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(row);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::StaticText);
        // Assistive tools get each row as static text whose name is the same string shown on
        // screen, mark included.
        QCOMPARE(accessible->text(QAccessible::Name), row->text());
    }
}

void TestResultWindow::recap_windowGrowsDownwardToHoldIt()
{
    whileShown(
        [](ResultWindow *window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            auto *list = window->findChild<RecapList *>(QStringLiteral("huiguliebiao"));
            QVERIFY(list);
            // Taller by the list, as wide as ever, the labels where they were.
            QCOMPARE(window->frameGeometry().size(), QSize(380, 250 + list->fullHeight()));
            QVERIFY(window->frameGeometry().height() < 600);
            QCOMPARE(window->findChild<QLabel *>(QStringLiteral("caizhonglv"))->geometry(), QRect(72, 128, 208, 32));
            QCOMPARE(list->geometry().left(), 72);
            // 128 + 32 is the bottom of the lowest label, so the list starts below all three
            // labels.
            QVERIFY(list->geometry().top() >= 128 + 32);
            QVERIFY(window->rect().contains(list->geometry()));
            // Every row shows without scrolling.
            QVERIFY(!list->verticalScrollBar()->isVisible());
            // A scroll range of zero means the content fits the viewport with nothing left to
            // scroll.
            QCOMPARE(list->verticalScrollBar()->maximum(), 0);
            for (const QLabel *row : recapRows(*window)) {
                const QRect inList(row->mapTo(list->viewport(), QPoint(0, 0)), row->size());
                QVERIFY2(list->viewport()->rect().contains(inList), qPrintable(row->text()));
            }
        },
        scriptedRound);
}

void TestResultWindow::recap_beyond600Pixels_scrollsWithTheWheel()
{
    whileShown(
        [](ResultWindow *window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // Sixty rows would exceed the cap, so the frame stops at exactly 600 pixels and the
            // list scrolls instead.
            QCOMPARE(window->frameGeometry().size(), QSize(380, 600));
            auto *list = window->findChild<RecapList *>(QStringLiteral("huiguliebiao"));
            QVERIFY(window->rect().contains(list->geometry()));
            QScrollBar *bar = list->verticalScrollBar();
            QVERIFY(bar->maximum() > 0);
            QCOMPARE(bar->value(), 0);

            const QPointF inside(list->viewport()->width() / 2.0, list->viewport()->height() / 2.0);
            // An angle delta of -120 on the y axis is one standard wheel notch downward, delivered
            // to the middle of the viewport, with no pixel delta and no inverted scrolling.
            QWheelEvent wheel(inside, list->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list->viewport(), &wheel);
            QVERIFY(bar->value() > 0);
        },
        longRound(60));
}

void TestResultWindow::recap_takesNoFocus_andEscapeStillCloses()
{
    QStringList focusable;
    QPointer<QWidget> focus;
    bool hasList = false;
    bool closedByEscape = false;
    QTimer::singleShot(0, this, [&] {
        QPointer<QWidget> window = QApplication::activeModalWidget();
        if (!qobject_cast<ResultWindow *>(window))
            return;
        auto *list = window->findChild<RecapList *>(QStringLiteral("huiguliebiao"));
        hasList = list;
        for (const QWidget *child : window->findChildren<QWidget *>()) {
            // Class names of any child that accepts focus are collected so a failure names the
            // offending widget.
            if (child->focusPolicy() != Qt::NoFocus)
                focusable.append(QString::fromLatin1(child->metaObject()->className()));
        }
        // Neither a click on the list nor Tab puts the focus in it.
        if (list)
            QTest::mouseClick(list->viewport(), Qt::LeftButton);
        QTest::keyClick(window, Qt::Key_Tab);
        focus = QApplication::focusWidget();
        // Focus resting on the window itself is allowed; only a child holding focus counts as a
        // failure.
        if (focus == window)
            focus = nullptr;
        QTest::keyClick(window, Qt::Key_Escape);
        // Escape must still close the window after the click and Tab, so nothing in the recap
        // swallows the key.
        closedByEscape = !window || !window->isVisible();
        if (window && window->isVisible())
            window->close();
    });
    loadModally(new ResultWindow(nullptr, longRound(60)));
    QVERIFY(hasList);
    QCOMPARE(focusable, QStringList());
    QVERIFY2(!focus, focus ? focus->metaObject()->className() : "");
    QVERIFY(closedByEscape);
}

void TestResultWindow::nothingShown_leavesTheWindowAsItWas()
{
    whileShown(
        [](ResultWindow *window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QCOMPARE(window->frameGeometry().size(), QSize(380, 250));
            // An empty round creates no RecapList at all, so the window keeps its three labels and
            // its 380 by 250 frame.
            QVERIFY(!window->findChild<RecapList *>());
            QCOMPARE(window->findChildren<QWidget *>().size(), 3);
        },
        RoundHistory{});
}

QTEST_MAIN(TestResultWindow)
#include "tst_resultwindow.moc"
