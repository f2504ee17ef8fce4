/*
 * Checks message boxes built from a text, a flags number and a caption, and QtShell::messageBox,
 * which shows one modally and returns the answer. Some tests inspect a box from buildMessageBox
 * directly. Others let messageBox run its own event loop and answer the box from a zero-delay
 * timer that fires inside that loop. cleanup waits until no top-level widget is left, so each test
 * must close or destroy every box it makes.
 */
#include "platform/busycursor.h"
#include "platform/messagebox.h"
#include "platform/qtshell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

class TestMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void flags_giveButtonsAndIcon_data();
    void flags_giveButtonsAndIcon();
    void messageBox_returnsZeroForOkAndOneOtherwise_data();
    void messageBox_returnsZeroForOkAndOneOtherwise();
    void messageBox_showsTheOrdinaryCursorDuringABusyCommand();
    void box_isWideEnoughForItsWholeCaption_data();
    void box_isWideEnoughForItsWholeCaption();
    void box_showsItsTextAsPlainText_data();
    void box_showsItsTextAsPlainText();
};

void TestMessageBox::cleanup()
{
    // QTRY_VERIFY keeps processing events while it waits, giving closed boxes time to go.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestMessageBox::flags_giveButtonsAndIcon_data()
{
    // The flags add up: 1 adds Cancel, 16 gives the critical icon and 64 the information icon. So
    // 17 gives OK, Cancel and critical, and 65 gives OK, Cancel and information.
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("hasCancel");
    QTest::addColumn<int>("icon");
    QTest::newRow("0: OK only, no icon") << 0 << false << int(QMessageBox::NoIcon);
    QTest::newRow("1: OK and Cancel") << 1 << true << int(QMessageBox::NoIcon);
    QTest::newRow("16: stop icon") << 16 << false << int(QMessageBox::Critical);
    QTest::newRow("64: information icon") << 64 << false << int(QMessageBox::Information);
    QTest::newRow("17: OK, Cancel and stop") << 17 << true << int(QMessageBox::Critical);
    QTest::newRow("65: OK, Cancel and information") << 65 << true << int(QMessageBox::Information);
}

void TestMessageBox::flags_giveButtonsAndIcon()
{
    QFETCH(int, flags);
    QFETCH(bool, hasCancel);
    QFETCH(int, icon);
    std::unique_ptr<QMessageBox> box(buildMessageBox(QStringLiteral("请先选择时间！"), flags, QStringLiteral("提示")));
    QCOMPARE(box->text(), QStringLiteral("请先选择时间！"));
    QCOMPARE(box->windowTitle(), QStringLiteral("提示"));
    QCOMPARE(int(box->icon()), icon);
    // With no parent and application modality, the box blocks every window rather than a single
    // owner.
    QVERIFY(box->parent() == nullptr);
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    QVERIFY(box->button(QMessageBox::Ok) != nullptr);
    QCOMPARE(box->button(QMessageBox::Cancel) != nullptr, hasCancel);
    QCOMPARE(box->buttons().size(), hasCancel ? 2 : 1);
}

// Only OK gives 0. Cancel, Escape and closing an OK/Cancel box all give 1.
void TestMessageBox::messageBox_returnsZeroForOkAndOneOtherwise_data()
{
    using Answer = std::function<void(QMessageBox *)>;
    QTest::addColumn<int>("flags");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("result");
    const Answer clickOk = [](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); };
    const Answer clickCancel = [](QMessageBox *box) { box->button(QMessageBox::Cancel)->click(); };
    const Answer pressEscape = [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); };
    const Answer closeBox = [](QMessageBox *box) { box->close(); };
    QTest::newRow("OK of an OK box") << 0 << clickOk << 0;
    QTest::newRow("OK of an OK/Cancel box") << 1 << clickOk << 0;
    QTest::newRow("Cancel") << 1 << clickCancel << 1;
    QTest::newRow("Esc on OK/Cancel") << 1 << pressEscape << 1;
    QTest::newRow("closed OK/Cancel") << 1 << closeBox << 1;
    // An OK-only box has no Cancel, so Escape ends it as OK and gives 0.
    QTest::newRow("Esc on OK only gives its one answer") << 64 << pressEscape << 0;
}

void TestMessageBox::messageBox_returnsZeroForOkAndOneOtherwise()
{
    using Answer = std::function<void(QMessageBox *)>;
    QFETCH(int, flags);
    QFETCH(Answer, answer);
    QFETCH(int, result);
    bool answered = false;
    // The box runs its own event loop; answer it from inside that loop.
    QTimer::singleShot(0, this, [&] {
        // A failed QVERIFY here only returns from the lambda, so answered stays false and the
        // check after the call fails too.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        answer(box);
        answered = true;
    });
    QtShell shell;
    QCOMPARE(shell.messageBox(QStringLiteral("确认删除"), flags, QStringLiteral("警告")), result);
    // Proves the answer came from inside the box's loop and not after messageBox returned.
    QVERIFY(answered);
}

void TestMessageBox::messageBox_showsTheOrdinaryCursorDuringABusyCommand()
{
    const BusyCursor busy;
    int shapeInTheBox = -1;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        // Read while the box is open: the box must show an arrow above the wait cursor that the
        // busy command set.
        shapeInTheBox = QGuiApplication::overrideCursor()->shape();
        box->button(QMessageBox::Ok)->click();
    });
    QtShell shell;
    shell.messageBox(QStringLiteral("添加失败：磁盘已满"), Shell::StopIcon, QStringLiteral("提示"));
    QCOMPARE(shapeInTheBox, int(Qt::ArrowCursor));
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor); // the command goes on
}

// The last row's caption is far longer than its text, so the box's width must come from the
// caption.
void TestMessageBox::box_isWideEnoughForItsWholeCaption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("caption");
    QTest::newRow("missing bank") << "数据库不存在" << 0 << "警告";
    QTest::newRow("delete confirmation") << "确认删除" << 1 << "警告";
    QTest::newRow("hint") << "添加成功！" << 64 << "提示";
    QTest::newRow("long caption") << "好" << 0 << "一个比较长的标题，说明这是什么消息";
}

void TestMessageBox::box_isWideEnoughForItsWholeCaption()
{
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(QString, caption);
    std::unique_ptr<QMessageBox> box(buildMessageBox(text, flags, caption));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // What a desktop's title bar needs: the caption in a bold font, and the
    // window's icon and its close, minimise and maximise buttons, each about
    // two lines of text high.
    QFont title = box->font();
    title.setBold(true);
    const QFontMetrics metrics(title);
    // For example, a 16-pixel line height asks for 4 × 2 × 16 = 128 pixels on top of the bold
    // caption's advance.
    const int needed = metrics.horizontalAdvance(caption) + 4 * 2 * metrics.height();
    // When the box is too narrow, the failure message shows both widths.
    QVERIFY2(box->width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(needed)));
    box->close();
}

// Markup, an entity and an image tag must each appear exactly as written, not rendered.
void TestMessageBox::box_showsItsTextAsPlainText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("bold markup") << "添加失败：<b>猫</b>";
    QTest::newRow("entity") << "a&lt;b";
    QTest::newRow("picture") << "<img src=\"/etc/hosts\">";
}

void TestMessageBox::box_showsItsTextAsPlainText()
{
    QFETCH(QString, text);
    std::unique_ptr<QMessageBox> box(buildMessageBox(text, Shell::StopIcon, QStringLiteral("提示")));
    QCOMPARE(box->textFormat(), Qt::PlainText);
    // qt_msgbox_label is the name QMessageBox gives the label that shows its text. Its own format
    // and text are checked as well as the box's.
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), text);
}

// Widgets need a QApplication, which QTEST_MAIN makes.
QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
