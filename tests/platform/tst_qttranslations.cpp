/*
 * Checks that after loadQtChineseTranslations, Qt's own widgets show Chinese texts: the line
 * edit's standard menu, standard dialog buttons, the progress dialog's Cancel button and Qt's
 * non-native file dialog. The locale is set to US English first. The widgets are built but never
 * shown, so cleanup finds no top-level widget.
 */
#include "platform/qttranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Sorted, so the expected lists are written in sorted order rather than layout order.
QStringList texts(const QList<QPushButton *> &buttons)
{
    QStringList result;
    for (const QPushButton *button : buttons)
        result.append(button->text());
    result.sort();
    return result;
}

} // namespace

class TestQtTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }
    void editBoxMenu_readsInChinese();
    void standardButtonsOfDialogs_readInChinese();
    void fileDialog_readsInChinese();
};

void TestQtTranslations::initTestCase()
{
    // Whatever the system's language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(loadQtChineseTranslations());
}

void TestQtTranslations::editBoxMenu_readsInChinese()
{
    QLineEdit box;
    box.setText(QStringLiteral("大象"));
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList actions;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            actions.append(action->text().section(u'\t', 0, 0));
    }
    QCOMPARE(actions, QStringList({"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)", "删除", "全选"}));
}

void TestQtTranslations::standardButtonsOfDialogs_readInChinese()
{
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    // Sorted order, not the order of the buttons in the box.
    QCOMPARE(texts(buttons.findChildren<QPushButton *>()), QStringList({"保存", "取消", "打开"}));
    QProgressDialog progress;
    QCOMPARE(texts(progress.findChildren<QPushButton *>()), QStringList({"取消"}));
}

void TestQtTranslations::fileDialog_readsInChinese()
{
    QFileDialog dialog;
    // Only Qt's own dialog has QLabel and QPushButton children to inspect.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels.append(label->text());
    QVERIFY2(labels.contains(QStringLiteral("文件名称(&N)：")), qPrintable(labels.join(u'|')));
    // The default accept mode is open, so the button reads "打开(&O)".
    QCOMPARE(texts(dialog.findChildren<QPushButton *>()), QStringList({"取消", "打开(&O)"}));
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
