/*
 * Tests QtFileDialogs against real Qt dialogs, with Chinese Qt texts loaded first. Each dialog
 * test calls whenDialogShows before the call that shows the dialog, so the queued check runs from
 * the event loop while that dialog is up. The check inspects the dialog's settings, then accepts
 * or rejects it so the call can return. The open test picks the two empty files that initTestCase
 * writes into the temporary folder. The progress test instead inspects the dialog right after
 * openProgress returns, without a timer. cleanup requires every dialog to be gone before the next
 * test.
 */
#include "platform/qtfiledialogs.h"
#include "platform/qttranslations.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Passed unchanged to both choose methods and compared with nameFilters, so they must reach the
// dialog in the same order.
const QStringList filters = {QStringLiteral("词语文件 (*.txt *.csv)"), QStringLiteral("所有文件 (*)")};

// Runs `look` on the file dialog once it shows.
void whenDialogShows(const std::function<void(QFileDialog *)> &look)
{
    // A zero-delay timer fires on the first pass of an event loop, which here is the loop running
    // while the dialog is shown.
    QTimer::singleShot(0, [look] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // When no file dialog is modal, QVERIFY records the failure and leaves the lambda without
        // calling look.
        QVERIFY(dialog);
        look(dialog);
    });
}

} // namespace

class TestQtFileDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // QTRY_VERIFY polls for a while, so dialogs closed at the end of a test have time to
    // disappear.
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void qtTexts_areChinese();
    void open_asksForExistingFilesInTheFolder();
    void open_cancelledGivesNothing();
    void save_startsAtTheSuggestedFileAndAddsTheSuffix();
    void progress_showsAtOnceAndCancels();

private:
    // Holds a.txt and b.csv for the whole run and is removed with the test object.
    QTemporaryDir m_folder;
};

void TestQtFileDialogs::initTestCase()
{
    // Later comparisons with Chinese texts, such as the Cancel button's, depend on this load
    // succeeding.
    QVERIFY(loadQtChineseTranslations());
    for (const char *name : {"a.txt", "b.csv"}) {
        QFile file(m_folder.filePath(QString::fromLatin1(name)));
        // Opening for writing creates the empty file, and it closes when the loop iteration ends.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

void TestQtFileDialogs::qtTexts_areChinese()
{
    // Looks up Qt's own QFileDialog texts directly, confirming the translations are installed.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围："));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("打开(&O)"));
}

void TestQtFileDialogs::open_asksForExistingFilesInTheFolder()
{
    QtFileDialogs dialogs;
    whenDialogShows([this](QFileDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("导入词语"));
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QCOMPARE(dialog->directory().absolutePath(), QDir(m_folder.path()).absolutePath());
        QCOMPARE(dialog->nameFilters(), filters);
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        // Two quoted names select both files at once, which ExistingFiles mode allows.
        dialog->selectFile(QStringLiteral("\"a.txt\" \"b.csv\""));
        static_cast<QDialog *>(dialog)->accept();
    });
    QStringList chosen = dialogs.chooseFilesToOpen(QStringLiteral("导入词语"), m_folder.path(), filters);
    // Sorting makes the check independent of the order the dialog returns, putting a.txt before
    // b.csv.
    chosen.sort();
    QCOMPARE(chosen, QStringList({m_folder.filePath(QStringLiteral("a.txt")), m_folder.filePath(QStringLiteral("b.csv"))}));
}

void TestQtFileDialogs::open_cancelledGivesNothing()
{
    QtFileDialogs dialogs;
    // Each timer fires only once, so every dialog shown needs its own call before it.
    whenDialogShows([](QFileDialog *dialog) { dialog->reject(); });
    QCOMPARE(dialogs.chooseFilesToOpen(QStringLiteral("导入词语"), m_folder.path(), filters), QStringList());
    whenDialogShows([](QFileDialog *dialog) { dialog->reject(); });
    QCOMPARE(dialogs.chooseFileToSave(QStringLiteral("导出词语"), m_folder.filePath(QStringLiteral("词库.csv")), filters,
                                      QStringLiteral("csv")),
             QString());
}

void TestQtFileDialogs::save_startsAtTheSuggestedFileAndAddsTheSuffix()
{
    QtFileDialogs dialogs;
    whenDialogShows([this](QFileDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("导出词语"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->directory().absolutePath(), QDir(m_folder.path()).absolutePath());
        // The suggested path both sets the folder and preselects 词库.csv as the file name.
        QCOMPARE(dialog->selectedFiles(), QStringList({m_folder.filePath(QStringLiteral("词库.csv"))}));
        QCOMPARE(dialog->nameFilters(), filters);
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("csv"));
        // The name has no suffix, and defaultSuffix csv turns it into 动物.csv in the result.
        dialog->selectFile(QStringLiteral("动物"));
        static_cast<QDialog *>(dialog)->accept();
    });
    QCOMPARE(dialogs.chooseFileToSave(QStringLiteral("导出词语"), m_folder.filePath(QStringLiteral("词库.csv")), filters,
                                      QStringLiteral("csv")),
             m_folder.filePath(QStringLiteral("动物.csv")));
}

void TestQtFileDialogs::progress_showsAtOnceAndCancels()
{
    QtFileDialogs dialogs;
    // The dialog is already visible when this returns, so it is looked up directly.
    std::unique_ptr<ProgressDialog> progress =
        dialogs.openProgress(QStringLiteral("导入词语"), QStringLiteral("正在导入词语…"), 1000);
    auto *shown = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
    QVERIFY(shown);
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->windowTitle(), QStringLiteral("导入词语"));
    QCOMPARE(shown->labelText(), QStringLiteral("正在导入词语…"));
    QCOMPARE(shown->maximum(), 1000);
    progress->setValue(250);
    QCOMPARE(shown->value(), 250);
    QVERIFY(!progress->wasCanceled());
    auto *cancel = shown->findChild<QPushButton *>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("取消"));
    // A press on Cancel is seen once the work reports again.
    QTest::mouseClick(cancel, Qt::LeftButton);
    progress->setValue(250);
    QVERIFY(progress->wasCanceled());
    // Destroying the progress object closes its dialog so cleanup finds no top-level widget.
    progress.reset();
}

QTEST_MAIN(TestQtFileDialogs)
#include "tst_qtfiledialogs.moc"
