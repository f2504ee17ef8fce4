#include "app/gamestate.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/windows.h"
#include "tests/support/banklock.h"
#include "tests/support/recordingfiledialogs.h"
#include "tests/support/recordinginputdialogs.h"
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
#include <QWindow>
#include <QSettings>
#include <QStandardPaths>

#include <atomic>
#include <unistd.h>
#include <functional>

namespace {

// The messages told: text, flags and caption each.
QList<QStringList> told(const RecordingShell &shell)
{
    // Flattens the recorded messages, in the order they were told, into text, flags and caption
    // triples so that a whole run can be checked with one QCOMPARE. The flags are written as a
    // decimal string.
    QList<QStringList> messages;
    for (const RecordingShell::Message &message : shell.messages)
        messages.append({message.text, QString::number(message.flags), message.caption});
    return messages;
}

// One message with the caption "提示".
QList<QStringList> hint(const QString &text, int flags)
{
    // A list of exactly one entry, so comparing told() against it also requires that exactly one
    // message was told.
    return {{text, QString::number(flags), QStringLiteral("提示")}};
}

// Builds one line per word, each ending in a newline; for a count of 3 this gives 新词1, 新词2 and
// 新词3. The words are distinct and differ from threeWords, so an import of them skips none as
// duplicates. A count of 0 gives an empty array.
QByteArray numberedWords(int count)
{
    QByteArray lines;
    for (int i = 1; i <= count; ++i)
        lines += "新词" + QByteArray::number(i) + "\n";
    return lines;
}

// The filter list expected in both the open and the save requests.
const QStringList filters = {QStringLiteral("词语文件 (*.txt *.csv)"), QStringLiteral("所有文件 (*)")};
// The words every TempWordBank here starts with; bank.words() checks expect imported words
// appended after these, in file order.
const QStringList threeWords = {QStringLiteral("大象"), QStringLiteral("小猫"), QStringLiteral("长颈鹿")};

// A home folder of its own while it lives, with or without a documents
// folder in it.
class TemporaryHome
{
public:
    // m_folder is declared first, so it is constructed before the saved variables and its path
    // exists when HOME is pointed at it. XDG_CONFIG_HOME moves into the new home as well, so
    // QStandardPaths' configuration location falls under it.
    explicit TemporaryHome(bool withDocuments)
        : m_home(qgetenv("HOME"))
        , m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", m_folder.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_folder.filePath(QStringLiteral(".config")).toLocal8Bit());
        // Without a Documents folder the dialogs are expected to start in the home folder itself.
        if (withDocuments)
            QDir(m_folder.path()).mkdir(QStringLiteral("Documents"));
    }
    // Restores the saved variables, which include the XDG_CONFIG_HOME set in initTestCase.
    // m_folder is destroyed after this body runs, removing the temporary home.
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

// Searches by word with zishu cleared; afterwards the count text reads 查询到有N条词语 instead of
// 目前有N条词语.
void search(QWidget *window, const QString &word)
{
    ciyu(window)->setText(word);
    zishu(window)->clear();
    window->findChild<QPushButton *>(QStringLiteral("selectbtn"))->click();
}

// Sets both the URLs and, as text, the first file's local path, so a target that treated the drop
// as plain text would show that path. A failing QVERIFY here returns from this helper only, but
// QtTest still records the failure.
void drop(QWidget *target, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    data.setText(urls.isEmpty() ? QString() : urls.first().toLocalFile());
    const QPoint at = target->rect().center();
    // The enter event is sent and must be accepted before the drop, as in a real drag.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
    QVERIFY(dropped.isAccepted());
}

} // namespace

// QtTest runs the private slots in declaration order, and a slot with a _data partner once for
// each of that partner's rows. initTestCase and cleanupTestCase wrap the whole run, while init and
// cleanup wrap every test.
class TestWordFileWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Releases the game state that initTestCase created.
    void cleanupTestCase() { releaseGameState(); }
    void init();
    void cleanup();

    void menu_holdsImportAndExportWithTheirShortcuts();
    void menu_opensOnTheList_data();
    void menu_opensOnTheList();
    void shortcuts_askForFilesInTheDocumentsFolder_data();
    void shortcuts_askForFilesInTheDocumentsFolder();
    void dialogs_startInTheFolderUsedLast();
    void shortcuts_keptFromTheEditBoxes_data();
    void shortcuts_keptFromTheEditBoxes();

    void import_toldAndListedNewestFirst();
    void import_ofFilesAsTheyAreSavedListsTheirWords_data();
    void import_ofFilesAsTheyAreSavedListsTheirWords();
    void import_ofALargeFileShowsItsProgress();
    void import_cancelledLeavesBankAndListAsTheyWere();
    void import_badFileIsToldAndChangesNothing();
    void import_onALockedBankWaitsOnceWithTheBusyCursor();
    void import_closedMeanwhileClosesOnceItHasEnded();
    void drop_ofFilesImportsThem_data();
    void drop_ofFilesImportsThem();
    void drop_ofTextOnTheWordBoxIsStillText();

    void export_writesTheRowsOfASearch();
    void export_failureIsTold();
    void export_ontoTheBankInUseIsRefused_data();
    void export_ontoTheBankInUseIsRefused();

private:
    // The configuration folder of the tests, so that the folder the
    // dialogs remember never reaches the real one.
    QTemporaryDir m_configuration;
    // An import asks which deck its words go into: these tests put them
    // into none, as imports did before there were decks.
    RecordingInputDialogs m_deckQuestions;
};

void TestWordFileWindow::initTestCase()
{
    // Set before any test imports, so every import's deck question gets the same answer.
    m_deckQuestions.answerOtherChoicesWith(1); // 不归入分类
    createGameState();
    qputenv("XDG_CONFIG_HOME", m_configuration.path().toLocal8Bit());
}

void TestWordFileWindow::init()
{
    // Every test starts from empty program settings, so a folder remembered by one test cannot
    // decide where the next test's dialogs start.
    forgetManagerState();
    programSettings()->clear();
}

void TestWordFileWindow::cleanup()
{
    // Polls, by default for up to five seconds, until no top-level widget is left. This lets a
    // window that closes late, as in import_closedMeanwhileClosesOnceItHasEnded, finish closing,
    // and fails a test that leaves a window open.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestWordFileWindow::menu_holdsImportAndExportWithTheirShortcuts()
{
    // Built directly rather than through runManager: only the structure of the window is
    // inspected.
    WordBankWindow window;
    QTableView *list = xinxi(&window);
    QCOMPARE(list->contextMenuPolicy(), Qt::ActionsContextMenu);
    // The word files come first; the decks' commands follow them.
    const QList<QAction *> actions = list->actions().mid(0, 2);
    // mid(0, 2) returns fewer than two actions when the list holds fewer, and this size check
    // catches that.
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QStringLiteral("导入词语…"));
    QCOMPARE(actions[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
    QCOMPARE(actions[1]->text(), QStringLiteral("导出词语…"));
    QCOMPARE(actions[1]->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    // A window-wide context lets the shortcut fire whichever control has focus, as the shortcuts
    // tests check from four controls.
    for (QAction *action : actions)
        QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
    // The controls the player knows are as they were: no new widget besides.
    QCOMPARE(window.findChildren<QPushButton *>().size(), 5);
    QCOMPARE(window.findChildren<QLineEdit *>().size(), 2);
}

void TestWordFileWindow::menu_opensOnTheList_data()
{
    // Held as an int and cast back to QContextMenuEvent::Reason in the test.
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
        // A mouse reason is sent to the viewport, where mouse events arrive in a scroll area; a
        // keyboard reason goes to the view itself.
        QCoreApplication::sendEvent(reason == QContextMenuEvent::Mouse ? list->viewport() : static_cast<QWidget *>(list),
                                    &event);
        QCOMPARE(shown.mid(0, 2), QStringList({QStringLiteral("导入词语…"), QStringLiteral("导出词语…")}));
    }));
    // Opening the menu alone must neither ask for a file nor tell the player anything.
    QVERIFY(dialogs.openRequests.isEmpty());
    QVERIFY(shell.messages.isEmpty());
}

void TestWordFileWindow::shortcuts_askForFilesInTheDocumentsFolder_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("withDocuments");
    // Four controls times two keys with a documents folder, plus two rows without one: ten rows in
    // all.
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
    // Declared first so it is destroyed last, after the bank, the dialogs and the shell that were
    // created under the temporary home.
    const TemporaryHome home(withDocuments);
    const QString start = withDocuments ? QDir(home.path()).filePath(QStringLiteral("Documents")) : home.path();
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(threeWords);
    QVERIFY(runManager([&](WordBankWindow *window) {
        // Focus only lands once the window is active, and QTRY_VERIFY waits for it before the key
        // is sent.
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *control = window->findChild<QWidget *>(focus);
        control->setFocus();
        QTRY_VERIFY(control->hasFocus());
        // Qt::Key_I and Qt::Key_E equal the codes of the uppercase letters, so the QChar converts
        // straight into a key: u'I' is 0x49, which is Qt::Key_I.
        QTest::keyClick(control, Qt::Key(key.unicode()), Qt::ControlModifier);
        // The recording dialogs were given no answer, so the request counts as cancelled and the
        // list must be unchanged.
        QCOMPARE(listedRows(window), newestFirstRows(bank));
    }));
    const bool importing = key == u'I';
    QCOMPARE(dialogs.openRequests.size(), importing ? 1 : 0);
    QCOMPARE(dialogs.saveRequests.size(), importing ? 0 : 1);
    // Exactly one request exists, of the kind the key asks for, so index 0 is valid.
    const RecordingFileDialogs::Request asked = importing ? dialogs.openRequests[0] : dialogs.saveRequests[0];
    QCOMPARE(asked.caption, importing ? QStringLiteral("导入词语") : QStringLiteral("导出词语"));
    // An import starts in the folder itself; an export proposes the file 词库.csv inside that
    // folder.
    QCOMPARE(asked.place, importing ? start : QDir(start).filePath(QStringLiteral("词库.csv")));
    QCOMPARE(asked.filters, filters);
    QCOMPARE(asked.defaultSuffix, importing ? QString() : QStringLiteral("csv"));
    // Cancelled: nothing is told.
    QVERIFY(shell.messages.isEmpty());
}

// The dialogs of import and export start in the folder a file was last
// imported from or exported to, also in a later visit and a later run; a
// cancelled dialog changes nothing, and a folder that is gone gives way to
// the documents folder.
void TestWordFileWindow::dialogs_startInTheFolderUsedLast()
{
    const TemporaryHome home(true);
    const QString documents = QDir(home.path()).filePath(QStringLiteral("Documents"));
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(threeWords);
    QTemporaryDir lists;
    // Held in a unique_ptr so the folder can be deleted partway through, to check what happens
    // when the remembered folder is gone.
    auto backups = std::make_unique<QTemporaryDir>();
    const QString backupFolder = backups->path();
    // The answers are used once: later requests in this test get no answer and count as cancelled.
    dialogs.answerOpen({writeFile(lists, QStringLiteral("动物.txt"), "狮子\n")});
    dialogs.answerSave(backups->filePath(QStringLiteral("备份.csv")));
    auto askBoth = [](WordBankWindow *window) {
        QTest::keyClick(window, Qt::Key_I, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
    };
    QVERIFY(runManager([&](WordBankWindow *window) {
        askBoth(window);
        askBoth(window); // both cancelled
    }));
    QVERIFY(runManager(askBoth));
    // The folder is kept in the player's configuration for the next run.
    QFile configuration(QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                            .filePath(QStringLiteral("caici.conf")));
    QVERIFY(configuration.fileName().startsWith(home.path()));
    QVERIFY(configuration.open(QIODevice::ReadOnly));
    // One key holds the remembered folder, and import and export share it: after the import from
    // lists, the export starts in lists.
    QVERIFY(QSettings(configuration.fileName(), QSettings::IniFormat).allKeys().size() == 1);
    configuration.close();
    // Deletes the backup folder, so the last run must fall back to the documents folder.
    backups.reset();
    QVERIFY(runManager(askBoth));

    QStringList opened;
    for (const RecordingFileDialogs::Request &request : std::as_const(dialogs.openRequests))
        opened.append(request.place);
    QStringList saved;
    for (const RecordingFileDialogs::Request &request : std::as_const(dialogs.saveRequests))
        saved.append(request.place);
    const QString csv = QStringLiteral("/词库.csv");
    // Traced: the first import starts in Documents and reads from lists, so the first export
    // starts in lists and saves into the backup folder. The cancelled pair and the second run then
    // start in that backup folder. After its deletion, the third run starts both dialogs in
    // Documents.
    QCOMPARE(opened, QStringList({documents, backupFolder, backupFolder, documents}));
    QCOMPARE(saved, QStringList({lists.path() + csv, backupFolder + csv, backupFolder + csv, documents + csv}));
}

void TestWordFileWindow::shortcuts_keptFromTheEditBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QChar>("key");
    // Two boxes times two keys: four rows.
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
        // Installed on the application, so it sees the events of every object. Accepting a
        // ShortcutOverride makes Qt deliver the key as a plain key press rather than as a
        // shortcut, and returning true keeps the line edit's own handling from running.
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
    // Removed again after the run so that later tests see ordinary shortcuts.
    qApp->installEventFilter(&claim);
    QVERIFY(runManager([&](WordBankWindow *window) {
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *edit = window->findChild<QLineEdit *>(box);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        // With known text and the cursor at 0, a move to the end of the line or a typed character
        // would show in the two checks below.
        edit->setText(QStringLiteral("河马"));
        edit->setCursorPosition(0);
        QTest::keyClick(edit, Qt::Key(key.unicode()), Qt::ControlModifier);
        QCOMPARE(edit->cursorPosition(), 0);
        QCOMPARE(edit->text(), QStringLiteral("河马"));
    }));
    qApp->removeEventFilter(&claim);
    // The window's command still ran exactly once, for the key that names it.
    QCOMPARE(dialogs.openRequests.size(), key == u'I' ? 1 : 0);
    QCOMPARE(dialogs.saveRequests.size(), key == u'E' ? 1 : 0);
}

void TestWordFileWindow::import_toldAndListedNewestFirst()
{
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(threeWords);
    QTemporaryDir folder;
    // Four lines: 狮子 is new, 小猫 is already in the bank, the third line cannot be read as a word,
    // and 老虎 comes with a count of 9. This gives 2 imported, 1 duplicate skipped and 1
    // unrecognised line, as the expected message states.
    dialogs.answerOpen({writeFile(folder, QStringLiteral("动物.txt"), "狮子\n小猫\n\"坏\x01\n老虎\t9\n")});
    QVERIFY(runManager([&](WordBankWindow *window) {
        // Clicks row 1: listed newest first, the bank's 大象, 小猫, 长颈鹿 appear as 长颈鹿, 小猫, 大象, so row
        // 1 is 小猫. Both the selection and ciyu's text must survive the import.
        QTest::mouseClick(xinxi(window)->viewport(), Qt::LeftButton, {},
                          xinxi(window)->visualRect(xinxi(window)->model()->index(1, 1)).center());
        const QString selected = gameState().selectedid;
        QTest::keyClick(window, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(listedRows(window), newestFirstRows(bank));
        // 老虎 was added last, so it is listed first; mid(1) skips the first column.
        QCOMPARE(listedRows(window)[0].mid(1), QStringList({QStringLiteral("老虎"), QStringLiteral("9")}));
        // 3 words in the bank plus 2 imported gives 5.
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有5条词语"));
        QCOMPARE(gameState().wordcount, 5);
        QCOMPARE(gameState().selectedid, selected);
        QCOMPARE(ciyu(window)->text(), QStringLiteral("小猫"));
    }));
    QCOMPARE(told(shell), hint(QStringLiteral("已导入2个词语，跳过1个重复的词语，1行无法识别"), Shell::InformationIcon));
    // A file this small shows no progress, unlike the 2001-line file below.
    QVERIFY(dialogs.progresses.isEmpty());
    QCOMPARE(bank.words(), threeWords + QStringList({QStringLiteral("狮子"), QStringLiteral("老虎")}));
}

void TestWordFileWindow::import_ofFilesAsTheyAreSavedListsTheirWords_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("summary");
    // The quoted note that spans a line break belongs to one record, so 狮子 stays a single word.
    // Doubled quotes inside a quoted field stand for one quote. The second header names 词语 as its
    // second column, so the row ,河马 yields 河马.
    QTest::newRow("spreadsheet CSV, two joined")
        << "班级.csv"
        << QByteArray("\xEF\xBB\xBF词语,字数,备注\r\n狮子,2,\"会吼\r\n很凶\"\r\n\"老虎\",2,\"大猫,\"\"王\"\"\"\r\n"
                      "\xEF\xBB\xBF\"备注\",\"词语\"\r\n,河马\r\n")
        << QStringList({"狮子", "老虎", "河马"}) << "已导入3个词语，跳过0个重复的词语";
    // In a text file a first line of 词语 is imported as a word, not taken as a header.
    QTest::newRow("text whose first line is 词语")
        << "词语.txt" << QByteArray("词语\n狮子\n") << QStringList({"词语", "狮子"}) << "已导入2个词语，跳过0个重复的词语";
    // Each of these characters takes three bytes in UTF-8, so chopping 2 bytes leaves 老虎's last
    // character incomplete: that line is counted as unrecognised, and only 狮子 goes in.
    QTest::newRow("text cut short inside its last character")
        << "动物.txt" << QByteArray("狮子\n老虎").chopped(2) << QStringList({"狮子"})
        << "已导入1个词语，跳过0个重复的词语，1行无法识别";
}

// Files as spreadsheets and editors save them, imported in the manager:
// the words the player sees in them, and no others.
void TestWordFileWindow::import_ofFilesAsTheyAreSavedListsTheirWords()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, added);
    QFETCH(QString, summary);
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(threeWords);
    QTemporaryDir folder;
    dialogs.answerOpen({writeFile(folder, fileName, bytes)});
    QVERIFY(runManager([&](WordBankWindow *window) {
        QTest::keyClick(window, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(listedRows(window), newestFirstRows(bank));
        // For the CSV row, 3 plus 3 gives 目前有6条词语.
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有%1条词语").arg(threeWords.size() + added.size()));
    }));
    QCOMPARE(told(shell), hint(summary, Shell::InformationIcon));
    QCOMPARE(bank.words(), threeWords + added);
}

void TestWordFileWindow::import_ofALargeFileShowsItsProgress()
{
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(threeWords);
    QTemporaryDir folder;
    // 2001 words, enough that the import shows a progress dialog; 3 + 2001 gives the 2004 checked
    // below.
    dialogs.answerOpen({writeFile(folder, QStringLiteral("many.txt"), numberedWords(2001))});
    QVERIFY(runManager([&](WordBankWindow *window) {
        QTest::keyClick(window, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有2004条词语"));
    }));
    QCOMPARE(dialogs.progresses.size(), 1);
    const RecordingFileDialogs::Progress &progress = dialogs.progresses[0];
    QCOMPARE(progress.caption, QStringLiteral("导入词语"));
    QCOMPARE(progress.label, QStringLiteral("正在导入词语…"));
    // By the end the progress is closed, it moved forward without going back, and it never passed
    // its maximum.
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
    // Compared byte for byte afterwards, so words read before the cancel must not stay in the bank
    // either.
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
    // The length 11 is given explicitly because the literal holds zero bytes, at which the const
    // char * constructor alone would stop.
    dialogs.answerOpen({writeFile(folder, QStringLiteral("照片.txt"), QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11))});
    const QByteArray before = bank.bytes();
    QVERIFY(runManager([&](WordBankWindow *window) {
        // Searches first, so the listed rows are search results, and they and the search count
        // text must stay as they were after the failed import.
        search(window, QStringLiteral("猫"));
        const ListedRows rows = listedRows(window);
        QTest::keyClick(window, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(listedRows(window), rows);
        QCOMPARE(tiaoshu(window), QStringLiteral("查询到有1条词语"));
    }));
    // Names the chosen file in the message and uses the stop icon.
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
    // Shortens the busy time-out to 2000 ms for this test.
    const ShortBusyTimeout shortWait(wait);
    qint64 milliseconds = 0;
    // Atomic because the callback writes it on the other thread while this thread reads it; -1
    // means no override cursor was seen.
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
    // The busy cursor was shown while the import waited.
    QCOMPARE(cursorWhileWaiting.load(), int(Qt::WaitCursor));
    // Two waits would take twice as long; a long time-out leaves room for a
    // busy machine.
    QVERIFY2(milliseconds >= wait && milliseconds < wait * 7 / 4, qPrintable(QString::number(milliseconds)));
    QCOMPARE(told(shell), hint(QStringLiteral("导入失败：词库正被另一个程序使用，请稍后再试"), Shell::StopIcon));
    QCOMPARE(bank.bytes(), before);
}

// The desktop asks the manager to close while a short import runs (such a
// request is no user input, which the import holds back): the import ends,
// is told, and only then does the window go.
void TestWordFileWindow::import_closedMeanwhileClosesOnceItHasEnded()
{
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    // A large bank: its words take many pieces to read.
    TempWordBank bank;
    constexpr int bankWords = 100000;
    // Fills the bank with 100000 words before the window opens.
    bank.fill(bankWords);
    QTemporaryDir folder;
    // 1500 words: the progress list is expected to stay empty for this import.
    constexpr int words = 1500;
    dialogs.answerOpen({writeFile(folder, QStringLiteral("many.txt"), numberedWords(words))});
    bool gone = false;
    qsizetype toldBeforeGoing = -1;
    bool closeAsked = false;
    qsizetype toldWhenAsked = -1;
    QVERIFY(runManager([&](WordBankWindow *window) {
        // Records how many messages had been told when the window is destroyed.
        QObject::connect(window, &QObject::destroyed, [&] {
            gone = true;
            toldBeforeGoing = shell.messages.size();
        });
        // A zero timer fires on the first pass of the event loop, which here happens while the
        // import is running. With window as the context, the timer is dropped if the window is
        // already gone. Closing through windowHandle() asks for the close as the desktop would.
        QTimer::singleShot(0, window, [&, window] {
            closeAsked = true;
            toldWhenAsked = shell.messages.size();
            window->windowHandle()->close();
        });
        // Sending the key starts the import, and the close request above is handled while the
        // import runs.
        QTest::keyClick(window, Qt::Key_I, Qt::ControlModifier);
    }));
    // Asked while the import ran, before it told its end.
    QVERIFY(closeAsked);
    QCOMPARE(toldWhenAsked, 0);
    // The window may go only after the import has ended, so its destruction is awaited.
    QTRY_VERIFY(gone);
    // Exactly one message, the import's summary, was told before the window went.
    QCOMPARE(toldBeforeGoing, 1);
    QCOMPARE(told(shell), hint(QStringLiteral("已导入%1个词语，跳过0个重复的词语").arg(words), Shell::InformationIcon));
    QVERIFY(dialogs.progresses.isEmpty());
    QCOMPARE(bank.words().size(), bankWords + words);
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
        // The import from a drop may run after the drop event returns, so the message is awaited.
        QTRY_COMPARE(shell.messages.size(), 1);
        QCOMPARE(listedRows(window), newestFirstRows(bank));
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有5条词语"));
        // The drop carried the first file's path as text too, and the box must not have taken it.
        QCOMPARE(ciyu(window)->text(), QString());
    }));
    QCOMPARE(told(shell), hint(QStringLiteral("已导入2个词语，跳过0个重复的词语"), Shell::InformationIcon));
    QCOMPARE(bank.words(), threeWords + QStringList({QStringLiteral("狮子"), QStringLiteral("老虎")}));
    // A dropped file is imported without opening a file dialog.
    QVERIFY(dialogs.openRequests.isEmpty());
}

void TestWordFileWindow::drop_ofTextOnTheWordBoxIsStillText()
{
    RecordingShell shell;
    TempWordBank bank(threeWords);
    QVERIFY(runManager([&](WordBankWindow *window) {
        // Text without URLs is handled by the line edit as an ordinary text drop.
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
        // Gives queued work a moment to run, so an import started by mistake would show in the
        // checks below.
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
    // Adds 熊猫 with the count 两. The search for 猫 then matches 小猫 and 熊猫, so the export writes two
    // rows.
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
    // Rows are written as word, tab and count, one per line, even for a .txt name.
    QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("小猫\t2\n熊猫\t两\n"));
}

void TestWordFileWindow::export_failureIsTold()
{
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(threeWords);
    QTemporaryDir folder;
    // The folder 没有 does not exist, so the file cannot be written; the message names only the
    // file.
    dialogs.answerSave(folder.filePath(QStringLiteral("没有/词库.csv")));
    QVERIFY(runManager([&](WordBankWindow *window) { QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier); }));
    QCOMPARE(told(shell), hint(QStringLiteral("无法导出：文件“词库.csv”无法写入"), Shell::StopIcon));
}

void TestWordFileWindow::export_ontoTheBankInUseIsRefused_data()
{
    // Gives the name chosen in the dialog for the bank at `bank`, making
    // what it needs in `folder`.
    using Name = std::function<QString(const QString &bank, const QTemporaryDir &folder)>;
    // Each row builds the chosen path at run time, as the links and the journal must exist when
    // the dialog answers.
    QTest::addColumn<Name>("name");
    QTest::addColumn<QString>("message");
    const QString isTheBank = QStringLiteral("无法导出：文件“%1”是正在使用的词库，导出会换掉其中的词语，请另选一个文件");
    // The bank's own path: the message names caici.mdb.
    QTest::newRow("the bank") << Name([](const QString &bank, const QTemporaryDir &) { return bank; })
                              << isTheBank.arg(QStringLiteral("caici.mdb"));
    QTest::newRow("the bank by another way") << Name([](const QString &bank, const QTemporaryDir &) {
        const QFileInfo file(bank);
        QDir(file.path()).mkdir(QStringLiteral("子文件夹"));
        // The same file reached through a subfolder and .., so the path differs as text while
        // still naming the bank.
        return file.path() + QStringLiteral("/子文件夹/../") + file.fileName();
    }) << isTheBank.arg(QStringLiteral("caici.mdb"));
    // A symbolic link: the message names the link's own file name.
    QTest::newRow("a symbolic link to the bank") << Name([](const QString &bank, const QTemporaryDir &folder) {
        const QString link = folder.filePath(QStringLiteral("词库.csv"));
        QFile::link(bank, link);
        return link;
    }) << isTheBank.arg(QStringLiteral("词库.csv"));
    QTest::newRow("a hard link to the bank") << Name([](const QString &bank, const QTemporaryDir &folder) {
        const QString link = folder.filePath(QStringLiteral("备份.txt"));
        // A POSIX hard link from unistd.h; qFatal ends the whole run if it cannot be made.
        if (::link(QFile::encodeName(bank).constData(), QFile::encodeName(link).constData()) != 0)
            qFatal("cannot make a hard link");
        return link;
    }) << isTheBank.arg(QStringLiteral("备份.txt"));
    QTest::newRow("the bank's journal") << Name([](const QString &bank, const QTemporaryDir &) {
        // Creates an empty file named after the bank with -journal appended; this row expects a
        // different message from the others.
        QFile journal(bank + QStringLiteral("-journal"));
        if (!journal.open(QIODevice::WriteOnly))
            qFatal("cannot make a journal file");
        return journal.fileName();
    }) << QStringLiteral("无法导出：文件“caici.mdb-journal”属于正在使用的词库，请另选一个文件");
}

// Export may not write the listed words over the bank they come from: the
// player is told why and the bank stays as it was.
void TestWordFileWindow::export_ontoTheBankInUseIsRefused()
{
    using Name = std::function<QString(const QString &bank, const QTemporaryDir &folder)>;
    QFETCH(Name, name);
    QFETCH(QString, message);
    RecordingShell shell;
    RecordingFileDialogs dialogs;
    TempWordBank bank(threeWords);
    QTemporaryDir folder;
    // Called before the window runs, so links and files exist when the save answer is used.
    const QString chosen = name(bank.path(), folder);
    dialogs.answerSave(chosen);
    const QByteArray before = bank.bytes();
    QVERIFY(runManager([&](WordBankWindow *window) {
        QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(listedRows(window), newestFirstRows(bank));
        QCOMPARE(tiaoshu(window), QStringLiteral("目前有3条词语"));
    }));
    // The dialog was asked once; the refusal comes after the answer.
    QCOMPARE(dialogs.saveRequests.size(), 1);
    QCOMPARE(told(shell), hint(message, Shell::StopIcon));
    // Both the raw bytes and the listed words of the bank are unchanged.
    QCOMPARE(bank.bytes(), before);
    QCOMPARE(bank.words(), threeWords);
}

// Creates the QApplication and runs the slots; the moc include is needed because the class with
// Q_OBJECT is defined in this .cpp.
QTEST_MAIN(TestWordFileWindow)
#include "tst_wordfilewindow.moc"
