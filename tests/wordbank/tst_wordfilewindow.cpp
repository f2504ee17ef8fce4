#include "app/gamestate.h"
#include "platform/shell.h"
#include "platform/windows.h"
#include "tests/support/banklock.h"
#include "tests/support/recordingfiledialogs.h"
#include "tests/support/recordingshell.h"
#include "tests/support/managerwindow.h"
#include "tests/support/tempwordbank.h"
#include "tests/support/writefile.h"
#include "wordbank/wordbankwindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <functional>

namespace {

// The messages told: text, flags and caption each.
QList<QStringList> told(const RecordingShell &shell)
{
    QList<QStringList> messages;
    for (const RecordingShell::Message &message : shell.messages)
        messages.append({message.text, QString::number(message.flags), message.caption});
    return messages;
}

// One message with the caption "提示".
QList<QStringList> hint(const QString &text, int flags)
{
    return {{text, QString::number(flags), QStringLiteral("提示")}};
}

QByteArray numberedWords(int count)
{
    QByteArray lines;
    for (int i = 1; i <= count; ++i)
        lines += "新词" + QByteArray::number(i) + "\n";
    return lines;
}

const QStringList filters = {QStringLiteral("词语文件 (*.txt *.csv)"), QStringLiteral("所有文件 (*)")};
const QStringList threeWords = {QStringLiteral("大象"), QStringLiteral("小猫"), QStringLiteral("长颈鹿")};

// A home folder of its own while it lives, with or without a documents
// folder in it.
class TemporaryHome
{
public:
    explicit TemporaryHome(bool withDocuments)
        : m_home(qgetenv("HOME"))
        , m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", m_folder.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_folder.filePath(QStringLiteral(".config")).toLocal8Bit());
        if (withDocuments)
            QDir(m_folder.path()).mkdir(QStringLiteral("Documents"));
    }
    ~TemporaryHome()
    {
        qputenv("HOME", m_home);
        qputenv("XDG_CONFIG_HOME", m_config);
    }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QByteArray m_home;
    QByteArray m_config;
};

void search(QWidget *window, const QString &word)
{
    ciyu(window)->setText(word);
    zishu(window)->clear();
    window->findChild<QPushButton *>(QStringLiteral("selectbtn"))->click();
}

void drop(QWidget *target, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    data.setText(urls.isEmpty() ? QString() : urls.first().toLocalFile());
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
    QVERIFY(dropped.isAccepted());
}

} // namespace

class TestWordFileWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { createGameState(); }
    void cleanupTestCase() { releaseGameState(); }
    void init();
    void cleanup();

    void menu_holdsImportAndExportWithTheirShortcuts();
    void menu_opensOnTheList_data();
    void menu_opensOnTheList();
    void shortcuts_askForFilesInTheDocumentsFolder_data();
    void shortcuts_askForFilesInTheDocumentsFolder();
    void shortcuts_keptFromTheEditBoxes_data();
    void shortcuts_keptFromTheEditBoxes();

    void import_toldAndListedNewestFirst();
    void import_ofALargeFileShowsItsProgress();
    void import_cancelledLeavesBankAndListAsTheyWere();
    void import_badFileIsToldAndChangesNothing();
    void import_onALockedBankWaitsOnceWithTheBusyCursor();
    void drop_ofFilesImportsThem_data();
    void drop_ofFilesImportsThem();
    void drop_ofTextOnTheWordBoxIsStillText();

    void export_writesTheRowsOfASearch();
    void export_failureIsTold();
};

void TestWordFileWindow::init()
{
    forgetManagerState();
}

void TestWordFileWindow::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestWordFileWindow::menu_holdsImportAndExportWithTheirShortcuts()
{
    WordBankWindow window;
    QTableView *list = xinxi(&window);
    QCOMPARE(list->contextMenuPolicy(), Qt::ActionsContextMenu);
    // The word files come first; the decks' commands follow them.
    const QList<QAction *> actions = list->actions().mid(0, 2);
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QStringLiteral("导入词语…"));
    QCOMPARE(actions[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
    QCOMPARE(actions[1]->text(), QStringLiteral("导出词语…"));
    QCOMPARE(actions[1]->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    for (QAction *action : actions)
        QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
    // The controls the player knows are as they were: no new widget besides.
    QCOMPARE(window.findChildren<QPushButton *>().size(), 5);
    QCOMPARE(window.findChildren<QLineEdit *>().size(), 2);
}

void TestWordFileWindow::menu_opensOnTheList_data()
{
    QTest::addColumn<int>("reason");
    QTest::newRow("right button") << int(QContextMenuEvent::Mouse);
    QTest::newRow("menu key") << int(QContextMenuEvent::Keyboard);
}

void TestWordFileWindow::menu_opensOnTheList()
{
    QFETCH(int, reason);
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(threeWords);
    QVERIFY(runManager([&](WordBankWindow *window) {
        QTableView *list = xinxi(window);
        list->setFocus();
        QStringList shown;
        // The menu runs its own loop: look at it, then leave it with Esc.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction *action : menu->actions())
                shown.append(action->text());
            menu->close();
        });
        const QPoint at = list->viewport()->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Reason(reason), at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(reason == QContextMenuEvent::Mouse ? list->viewport() : static_cast<QWidget *>(list),
                                    &event);
        QCOMPARE(shown.mid(0, 2), QStringList({QStringLiteral("导入词语…"), QStringLiteral("导出词语…")}));
    }));
    QVERIFY(dialogs.openRequests.isEmpty());
    QVERIFY(shell.messages.isEmpty());
}

void TestWordFileWindow::shortcuts_askForFilesInTheDocumentsFolder_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("withDocuments");
    for (const char *focus : {"xinxi", "ciyu", "zishu", "zengjiabtn"}) {
        QTest::addRow("Ctrl+I in %s", focus) << focus << QChar(u'I') << true;
        QTest::addRow("Ctrl+E in %s", focus) << focus << QChar(u'E') << true;
    }
    QTest::addRow("Ctrl+I without a documents folder") << "xinxi" << QChar(u'I') << false;
    QTest::addRow("Ctrl+E without a documents folder") << "xinxi" << QChar(u'E') << false;
}

void TestWordFileWindow::shortcuts_askForFilesInTheDocumentsFolder()
{
    QFETCH(QString, focus);
    QFETCH(QChar, key);
    QFETCH(bool, withDocuments);
    const TemporaryHome home(withDocuments);
    const QString start = withDocuments ? QDir(home.path()).filePath(QStringLiteral("Documents")) : home.path();
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(threeWords);
    QVERIFY(runManager([&](WordBankWindow *window) {
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *control = window->findChild<QWidget *>(focus);
        control->setFocus();
        QTRY_VERIFY(control->hasFocus());
        QTest::keyClick(control, Qt::Key(key.unicode()), Qt::ControlModifier);
        QCOMPARE(listedRows(window), newestFirstRows(bank));
    }));
    const bool importing = key == u'I';
    QCOMPARE(dialogs.openRequests.size(), importing ? 1 : 0);
    QCOMPARE(dialogs.saveRequests.size(), importing ? 0 : 1);
    const RecordingFileDialogs::Request asked = importing ? dialogs.openRequests[0] : dialogs.saveRequests[0];
    QCOMPARE(asked.caption, importing ? QStringLiteral("导入词语") : QStringLiteral("导出词语"));
    QCOMPARE(asked.place, importing ? start : QDir(start).filePath(QStringLiteral("词库.csv")));
    QCOMPARE(asked.filters, filters);
    QCOMPARE(asked.defaultSuffix, importing ? QString() : QStringLiteral("csv"));
    // Cancelled: nothing is told.
    QVERIFY(shell.messages.isEmpty());
}

void TestWordFileWindow::shortcuts_keptFromTheEditBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QChar>("key");
    for (const char *box : {"ciyu", "zishu"}) {
        QTest::addRow("Ctrl+I in %s", box) << box << QChar(u'I');
        QTest::addRow("Ctrl+E in %s", box) << box << QChar(u'E');
    }
}

// On desktops where an edit box binds Ctrl+E to "end of line" (as Emacs
// does), the box keeps the key from the window's shortcuts and gets it as a
// plain key press. The window's command still comes first.
void TestWordFileWindow::shortcuts_keptFromTheEditBoxes()
{
    QFETCH(QString, box);
    QFETCH(QChar, key);
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(threeWords);
    // Edit boxes claim Ctrl+I and Ctrl+E for themselves, as they do there.
    struct EditBoxesClaimKeys : QObject {
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit *>(watched)) {
                const auto *press = static_cast<QKeyEvent *>(event);
                if (press->modifiers() == Qt::ControlModifier && (press->key() == Qt::Key_E || press->key() == Qt::Key_I)) {
                    event->accept();
                    return true;
                }
            }
            return false;
        }
    } claim;
    qApp->installEventFilter(&claim);
    QVERIFY(runManager([&](WordBankWindow *window) {
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *edit = window->findChild<QLineEdit *>(box);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->setText(QStringLiteral("河马"));
        edit->setCursorPosition(0);
        QTest::keyClick(edit, Qt::Key(key.unicode()), Qt::ControlModifier);
        QCOMPARE(edit->cursorPosition(), 0);
        QCOMPARE(edit->text(), QStringLiteral("河马"));
    }));
    qApp->removeEventFilter(&claim);
    QCOMPARE(dialogs.openRequests.size(), key == u'I' ? 1 : 0);
    QCOMPARE(dialogs.saveRequests.size(), key == u'E' ? 1 : 0);
}

void TestWordFileWindow::import_toldAndListedNewestFirst()
{
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(threeWords);
    QTemporaryDir folder;
    dialogs.answerOpen({writeFile(folder, QStringLiteral("动物.txt"), "狮子\n小猫\n\"坏\x01\n老虎\t9\n")});
    QVERIFY(runManager([&](WordBankWindow *window) {
        QTest::mouseClick(xinxi(window)->viewport(), Qt::LeftButton, {},
                          xinxi(window)->visualRect(xinxi(window)->model()->index(1, 1)).center());
        const QString selected = gameState().selectedid;
        QTest::keyClick(window, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(listedRows(window), newestFirstRows(bank));
        QCOMPARE(listedRows(window)[0].mid(1), QStringList({QStringLiteral("老虎"), QStringLiteral("9")}));
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有5条词语"));
        QCOMPARE(gameState().wordcount, 5);
        QCOMPARE(gameState().selectedid, selected);
        QCOMPARE(ciyu(window)->text(), QStringLiteral("小猫"));
    }));
    QCOMPARE(told(shell), hint(QStringLiteral("已导入2个词语，跳过1个重复的词语，1行无法识别"), Shell::InformationIcon));
    QVERIFY(dialogs.progresses.isEmpty());
    QCOMPARE(bank.words(), threeWords + QStringList({QStringLiteral("狮子"), QStringLiteral("老虎")}));
}

void TestWordFileWindow::import_ofALargeFileShowsItsProgress()
{
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(threeWords);
    QTemporaryDir folder;
    dialogs.answerOpen({writeFile(folder, QStringLiteral("many.txt"), numberedWords(2001))});
    QVERIFY(runManager([&](WordBankWindow *window) {
        QTest::keyClick(window, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有2004条词语"));
    }));
    QCOMPARE(dialogs.progresses.size(), 1);
    const RecordingFileDialogs::Progress &progress = dialogs.progresses[0];
    QCOMPARE(progress.caption, QStringLiteral("导入词语"));
    QCOMPARE(progress.label, QStringLiteral("正在导入词语…"));
    QVERIFY(!progress.open);
    QVERIFY(!progress.values.isEmpty());
    QVERIFY(std::is_sorted(progress.values.cbegin(), progress.values.cend()));
    QVERIFY(progress.values.last() <= progress.maximum);
    QCOMPARE(told(shell), hint(QStringLiteral("已导入2001个词语，跳过0个重复的词语"), Shell::InformationIcon));
}

void TestWordFileWindow::import_cancelledLeavesBankAndListAsTheyWere()
{
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(threeWords);
    QTemporaryDir folder;
    dialogs.answerOpen({writeFile(folder, QStringLiteral("many.txt"), numberedWords(20000))});
    // Well into the words going in.
    dialogs.cancelProgressAt(700);
    const QByteArray before = bank.bytes();
    QVERIFY(runManager([&](WordBankWindow *window) {
        const ListedRows rows = listedRows(window);
        QTest::keyClick(xinxi(window), Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(listedRows(window), rows);
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有3条词语"));
    }));
    QCOMPARE(dialogs.progresses.size(), 1);
    QVERIFY(dialogs.progresses[0].cancelled);
    QVERIFY(!dialogs.progresses[0].open);
    QVERIFY(shell.messages.isEmpty());
    QCOMPARE(bank.bytes(), before);
}

void TestWordFileWindow::import_badFileIsToldAndChangesNothing()
{
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(threeWords);
    QTemporaryDir folder;
    dialogs.answerOpen({writeFile(folder, QStringLiteral("照片.txt"), QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11))});
    const QByteArray before = bank.bytes();
    QVERIFY(runManager([&](WordBankWindow *window) {
        search(window, QStringLiteral("猫"));
        const ListedRows rows = listedRows(window);
        QTest::keyClick(window, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(listedRows(window), rows);
        QCOMPARE(tiaoshu(window), QStringLiteral("查询到有1条词语"));
    }));
    QCOMPARE(told(shell), hint(QStringLiteral("无法导入：文件“照片.txt”不是文本文件"), Shell::StopIcon));
    QCOMPARE(bank.bytes(), before);
}

// Another program holds the bank through the whole import: it waits the
// busy time-out once with the busy cursor, which another thread looks at
// while it waits, and tells why it failed as the other commands do.
void TestWordFileWindow::import_onALockedBankWaitsOnceWithTheBusyCursor()
{
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(threeWords);
    QTemporaryDir folder;
    dialogs.answerOpen({writeFile(folder, QStringLiteral("动物.txt"), "狮子\n老虎\n")});
    const QByteArray before = bank.bytes();
    constexpr int wait = 2000;
    const ShortBusyTimeout shortWait(wait);
    qint64 milliseconds = 0;
    std::atomic<int> cursorWhileWaiting = -1;
    QVERIFY(runManager([&](WordBankWindow *window) {
        const ListedRows rows = listedRows(window);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        {
            // It looks at the cursor halfway: the import waits by now.
            const BankLockFromAThread otherProgram(bank.path(), BankLockFromAThread::untilItGoes, wait / 2, [&] {
                const QCursor *cursor = QGuiApplication::overrideCursor();
                cursorWhileWaiting = cursor ? int(cursor->shape()) : -1;
            });
            QElapsedTimer spent;
            spent.start();
            QTest::keyClick(window, Qt::Key_I, Qt::ControlModifier);
            milliseconds = spent.elapsed();
        }
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QCOMPARE(listedRows(window), rows);
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有3条词语"));
    }));
    QCOMPARE(cursorWhileWaiting.load(), int(Qt::WaitCursor));
    // Two waits would take twice as long; a long time-out leaves room for a
    // busy machine.
    QVERIFY2(milliseconds >= wait && milliseconds < wait * 7 / 4, qPrintable(QString::number(milliseconds)));
    QCOMPARE(told(shell), hint(QStringLiteral("导入失败：词库正被另一个程序使用，请稍后再试"), Shell::StopIcon));
    QCOMPARE(bank.bytes(), before);
}

void TestWordFileWindow::drop_ofFilesImportsThem_data()
{
    QTest::addColumn<QString>("target"); // empty: the window itself
    QTest::newRow("on the window") << "";
    QTest::newRow("on the word box") << "ciyu";
    QTest::newRow("on the count box") << "zishu";
}

void TestWordFileWindow::drop_ofFilesImportsThem()
{
    QFETCH(QString, target);
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(threeWords);
    QTemporaryDir folder;
    const QList<QUrl> files = {QUrl::fromLocalFile(writeFile(folder, QStringLiteral("1.txt"), "狮子\n")),
                               QUrl::fromLocalFile(writeFile(folder, QStringLiteral("2.csv"), "词语,字数\n老虎,2\n"))};
    QVERIFY(runManager([&](WordBankWindow *window) {
        QWidget *on = target.isEmpty() ? window : window->findChild<QWidget *>(target);
        drop(on, files);
        QTRY_COMPARE(shell.messages.size(), 1);
        QCOMPARE(listedRows(window), newestFirstRows(bank));
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有5条词语"));
        QCOMPARE(ciyu(window)->text(), QString());
    }));
    QCOMPARE(told(shell), hint(QStringLiteral("已导入2个词语，跳过0个重复的词语"), Shell::InformationIcon));
    QCOMPARE(bank.words(), threeWords + QStringList({QStringLiteral("狮子"), QStringLiteral("老虎")}));
    QVERIFY(dialogs.openRequests.isEmpty());
}

void TestWordFileWindow::drop_ofTextOnTheWordBoxIsStillText()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    QVERIFY(runManager([&](WordBankWindow *window) {
        QMimeData data;
        data.setText(QStringLiteral("河马"));
        QLineEdit *box = ciyu(window);
        const QPoint at = box->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &dropped);
        QCOMPARE(box->text(), QStringLiteral("河马"));
        QTest::qWait(20);
    }));
    QVERIFY(shell.messages.isEmpty());
    QCOMPARE(bank.words(), threeWords);
}

void TestWordFileWindow::export_writesTheRowsOfASearch()
{
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(threeWords);
    bank.insert(QStringLiteral("熊猫"), QStringLiteral("两"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("猫.txt"));
    dialogs.answerSave(path);
    QVERIFY(runManager([&](WordBankWindow *window) {
        search(window, QStringLiteral("猫"));
        QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(tiaoshu(window), QStringLiteral("查询到有2条词语"));
    }));
    QCOMPARE(told(shell), hint(QStringLiteral("已导出2个词语"), Shell::InformationIcon));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("小猫\t2\n熊猫\t两\n"));
}

void TestWordFileWindow::export_failureIsTold()
{
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(threeWords);
    QTemporaryDir folder;
    dialogs.answerSave(folder.filePath(QStringLiteral("没有/词库.csv")));
    QVERIFY(runManager([&](WordBankWindow *window) { QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier); }));
    QCOMPARE(told(shell), hint(QStringLiteral("无法导出：文件“词库.csv”无法写入"), Shell::StopIcon));
}

QTEST_MAIN(TestWordFileWindow)
#include "tst_wordfilewindow.moc"
