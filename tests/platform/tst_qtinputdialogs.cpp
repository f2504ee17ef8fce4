/*
 * Tests QtInputDialogs with real QInputDialogs, using the same queued-check pattern:
 * whenDialogShows is called before askText or chooseOne, and its lambda checks the dialog, then
 * types, presses keys or cancels. askText yields the typed text as an optional, empty on cancel.
 * chooseOne yields the chosen index, or -1 on cancel or when there are no choices.
 */
#include "platform/qtinputdialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs `look` on the input dialog once it shows.
void whenDialogShows(const std::function<void(QInputDialog *)> &look)
{
    QTimer::singleShot(0, [look] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        look(dialog);
    });
}

// Sorts the texts so the comparison does not depend on the order of the children, giving {"取消",
// "确定"} for the two buttons.
QStringList buttonTexts(QWidget *dialog)
{
    QStringList texts;
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        texts.append(button->text());
    texts.sort();
    return texts;
}

} // namespace

class TestQtInputDialogs : public QObject
{
    Q_OBJECT
private slots:
    // QTRY_VERIFY waits for the closed dialog to vanish before the next test.
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void text_startsWithTheGivenTextAndGivesWhatWasTyped();
    void text_cancelledGivesNothing();
    void choice_startsOnTheCurrentOneAndGivesItsIndex();
    void choice_cancelledOrWithoutChoicesGivesMinusOne();
};

void TestQtInputDialogs::text_startsWithTheGivenTextAndGivesWhatWasTyped()
{
    QtInputDialogs dialogs;
    whenDialogShows([](QInputDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("重命名分类"));
        QCOMPARE(dialog->labelText(), QStringLiteral("新的名称："));
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QCOMPARE(buttonTexts(dialog), (QStringList{"取消", "确定"}));
        auto *box = dialog->findChild<QLineEdit *>();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("动物"));
        // Selecting all first makes the typed text replace "动物" instead of adding to it.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("pets"));
        // Return accepts the dialog, so askText yields the typed "pets".
        QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(dialogs.askText(QStringLiteral("重命名分类"), QStringLiteral("新的名称："), QStringLiteral("动物")),
             std::optional<QString>(QStringLiteral("pets")));
}

void TestQtInputDialogs::text_cancelledGivesNothing()
{
    QtInputDialogs dialogs;
    // Escape rejects the dialog, which must give an empty optional rather than an empty string.
    whenDialogShows([](QInputDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QCOMPARE(dialogs.askText(QStringLiteral("新建分类"), QStringLiteral("分类名称："), QString()),
             std::optional<QString>());
}

void TestQtInputDialogs::choice_startsOnTheCurrentOneAndGivesItsIndex()
{
    QtInputDialogs dialogs;
    // With current index 1 the box starts on "运动（2）". One Down moves to index 2, so 2 is expected.
    const QStringList choices{"动物（4）", "运动（2）", "水果（0）"};
    whenDialogShows([&](QInputDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("删除分类"));
        auto *box = dialog->findChild<QComboBox *>();
        QVERIFY(box);
        // A box that cannot be edited only allows the listed choices.
        QVERIFY(!box->isEditable());
        QCOMPARE(box->currentText(), choices[1]);
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(dialogs.chooseOne(QStringLiteral("删除分类"), QStringLiteral("分类："), choices, 1), 2);
}

void TestQtInputDialogs::choice_cancelledOrWithoutChoicesGivesMinusOne()
{
    QtInputDialogs dialogs;
    whenDialogShows([](QInputDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QCOMPARE(dialogs.chooseOne(QStringLiteral("删除分类"), QStringLiteral("分类："), {"动物（4）"}, 0), -1);
    // Only one timer was queued and the first call used it, so with no choices chooseOne must
    // return -1 without showing a dialog.
    QCOMPARE(dialogs.chooseOne(QStringLiteral("删除分类"), QStringLiteral("分类："), {}, 0), -1);
}

QTEST_MAIN(TestQtInputDialogs)
#include "tst_qtinputdialogs.moc"
