/*
 * Drives the main window through Qt Test. Each test starts with a fresh game state, a
 * RecordingShell whose messages and openedAddresses lists record what the window reported and
 * which pages it opened, and a MainWindow that is shown and waited on until its banner has
 * settled. Cleanup closes the window and waits until no top-level widget is left. Tests find
 * controls by object name through control(), act on them with mouse, key, input-method and
 * accessibility events, then read back geometry, stacking order, focus, the shell's records and
 * gameState(). Modal windows that a press opens are caught and closed by ModalWatcher, and
 * reopenIn() restarts the window in another program folder, which is often built with
 * ProgramFolder.
 */
#include "app/addresses.h"
#include "app/gamestate.h"
#include "platform/files.h"
#include "platform/programwindow.h"
#include "platform/windows.h"
#include "tests/support/recordingshell.h"
#include "windows/main/controls.h"
#include "windows/main/mainwindow.h"
#include "windows/main/webbannerloader.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

namespace {

// The light view and the web view both carry this object name in turn, so control(bannerName)
// returns whichever one holds the banner's place at that moment.
const QString bannerName = QStringLiteral("超文本浏览框1");

// Answers the modal window a handler opens: from inside the handler's nested
// event loop it notes the window's caption and the game length at that
// moment, and closes the window so that the handler returns. It looks again
// at every turn of the event loop until it has seen one, and stops looking
// when it goes out of scope.
class ModalWatcher final : public QObject
{
public:
    // Looking starts in the constructor, so the first check is already queued before the press
    // that opens the window. It can only run once an event loop turns, and for a modal window that
    // is the loop inside the handler.
    ModalWatcher() { look(); }

    QString caption;      // of the modal window seen; empty while none
    qint32 minutes = -1;  // gameState().gameminutes while it was open

private:
    void look()
    {
        // This zero-delay single shot has the watcher as its context, so Qt drops a pending check
        // if the watcher is destroyed first. The qobject_cast skips any modal widget that is not a
        // ProgramWindow, and the watcher looks again on the next turn.
        QTimer::singleShot(0, this, [this] {
            auto *window = qobject_cast<ProgramWindow *>(QApplication::activeModalWidget());
            if (!window) {
                // The check is rescheduled rather than looped on, so the event loop keeps turning
                // and the handler can get as far as opening its window.
                look();
                return;
            }
            // Both values are read before close(), so they describe the window while it was open.
            // For example, after typing 5 and pressing start, minutes is already 5 here.
            caption = window->windowTitle();
            minutes = gameState().gameminutes;
            // Closing ends the modal loop, so the handler returns and the test's press call comes
            // back. Nothing is rescheduled after this point, so only the first window seen is
            // recorded.
            window->close();
        });
    }
};

// The caption of the game window once its set-up has run.
QString gameCaption(int minutes)
{
    // For example, gameCaption(6) puts 6 in place of %1. The result is compared against
    // ModalWatcher::caption after a start press.
    return QStringLiteral("计时%1分钟 猜词进行中...").arg(minutes);
}

// Any QTextBrowser counts as the light banner. A null widget gives false, because qobject_cast of
// null is null.
bool isLightBanner(const QWidget *widget)
{
    return qobject_cast<const QTextBrowser *>(widget) != nullptr;
}

// The web view comes from the plugin: the test knows it by its class name.
bool isWebBanner(const QObject *object)
{
    // Matching by class name means the test needs no link to the web engine module. A null object
    // gives false.
    return object && object->inherits("QWebEngineView");
}

// What the banner settles on a moment after the first paint: the web view
// where the build made the web banner plugin, the light view elsewhere.
bool isSettledBanner(const QWidget *widget)
{
#ifdef CAICI_WEB_BANNER_PLUGIN
    // In builds with the plugin, init() therefore waits for the web view to replace the light
    // view.
    return isWebBanner(widget);
#else
    return isLightBanner(widget);
#endif
}

// Only direct children are searched, because the banner sits directly on the window.
QWidgetList webViewsIn(const QWidget *window)
{
    QWidgetList views;
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (isWebBanner(child))
            views.append(child);
    }
    return views;
}

// A program folder holding the banner page (unless `withPage` is false)
// and, when `plugin` is not empty, that file as the web banner plugin.
struct ProgramFolder
{
    // QTemporaryDir removes the folder and everything in it when the ProgramFolder is destroyed.
    QTemporaryDir folder;

    // Returns false at the first step that fails, so callers wrap it in QVERIFY. The pages folder
    // is always made. mkdir of plugins fails if it already exists, so make() is meant to be called
    // once per folder.
    bool make(bool withPage, const QString &plugin = {})
    {
        if (!folder.isValid() || !QDir(folder.path()).mkpath(QStringLiteral("pages")))
            return false;
        // The page is copied from the build's runtime folder. QFile::copy does not overwrite,
        // which is fine here because the temporary folder starts empty.
        if (withPage && !QFile::copy(QStringLiteral(CAICI_RUNTIME_DIR "/pages/banner.html"),
                                     folder.filePath(QStringLiteral("pages/banner.html"))))
            return false;
        if (plugin.isEmpty())
            return true;
        // QFile::link makes a link to the plugin file, not a copy of it, under the name the
        // program looks for.
        return QDir(folder.path()).mkdir(QStringLiteral("plugins"))
            && QFile::link(plugin, folder.filePath(QStringLiteral("plugins/" CAICI_WEB_BANNER_PLUGIN_FILE)));
    }
};

// The widgets that share `widget`'s parent, from the bottom of the stacking
// order up.
QWidgetList siblingsOf(const QWidget *widget)
{
    // parent() must not be null, and every control tested here has one. Only widget children are
    // kept, so layouts and other objects do not shift the indexes used for stacking order.
    QWidgetList siblings;
    for (QObject *child : widget->parent()->children()) {
        if (child->isWidgetType())
            siblings.append(static_cast<QWidget *>(child));
    }
    return siblings;
}

QWidgetList visibleWindows()
{
    QWidgetList windows;
    // Windows that are hidden but not yet deleted are left out. Tests compare the result with a
    // list holding only m_window to show that no other window is up.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            windows.append(widget);
    }
    return windows;
}

// Types `text` into the time box: plain characters from the keyboard, Chinese
// ones as an input method commits them.
void type(QComboBox *box, const QString &text)
{
    // Characters below 0x80 go through QTest::keyClick as their Latin-1 char. Any other character
    // is delivered as an input-method commit to the line edit, because a key click cannot produce
    // it. For example, "5分" sends one key click for 5 and one commit for 分.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            // sendEvent delivers synchronously, so the text is already in the box when type()
            // returns.
            QApplication::sendEvent(box->lineEdit(), &commit);
        }
    }
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controls_matchTheWindowsLayout_data();
    void controls_matchTheWindowsLayout();
    void controls_pictureBoxNeverEnlargesOrStretches();
    void window_hasItsFrameSizeAndCaption();
    void window_captionIsTheSameWhereverTheProgramLies();
    void window_staysWhereThePlayerPutItWhenRestored();
    void shijian_offersOneToTenWithNothingChosen();
    void tab_movesBetweenTheBannerAndTheTimeBoxOnly();
    void banner_showsTheLightViewFromTheFirstPaintThenSettles();
    void banner_staysLightWithoutAUsablePlugin_data();
    void banner_staysLightWithoutAUsablePlugin();
#ifdef CAICI_WEB_BANNER_PLUGIN
    void banner_staysLightWhenThePageCannotBeLoaded();
    void banner_goesBackToTheLightViewWhenTheWebViewLosesItsPage();
#endif
    void pluginPath_isFoundBesideTheProgramOrWhereItIsInstalled_data();
    void pluginPath_isFoundBesideTheProgramOrWhereItIsInstalled();
    void accessibility_buttonLabelsExposeRoleNameAndPress_data();
    void accessibility_buttonLabelsExposeRoleNameAndPress();
    void accessibility_everyControlHasAName();

    void start_withEmptyTextShowsTheHintAndOpensNothing();
    void start_afterPickingGivesThatLength_data();
    void start_afterPickingGivesThatLength();
    void start_withTypedLengthGivesThatLength();
    void start_againWithoutTouchingTheBoxKeepsTheLastLength();
    void start_withTextThatIsNoLengthShowsTheHint_data();
    void start_withTextThatIsNoLengthShowsTheHint();
    void start_onlyTheLeftButtonStartsAGame();
    void matchEntry_opensTheSetUpByPressAndByF6();
    void manage_opensTheWordBankManager();

    void pages_closingTheWindowOpensTheHomePageOnce_data();
    void pages_closingTheWindowOpensTheHomePageOnce();
    void pages_linksOpenTheirPages_data();
    void pages_linksOpenTheirPages();
    void pages_withoutABrowserSaySo_data();
    void pages_withoutABrowserSaySo();

private:
    // Closes the window init() opened and opens a fresh one in `folder`,
    // as the program started from there.
    void reopenIn(const QString &folder);

    // Returns null once the window has been deleted, which clears the QPointer, or when no child
    // has that name. findChild searches recursively, so shijian is found inside 分组框1.
    template<typename T = QWidget>
    T *control(const QString &name) const
    {
        return m_window ? m_window->findChild<T *>(name) : nullptr;
    }
    // Picks the item with `text` from the drop-down list of `shijian` with the
    // mouse, as the player does.
    void pick(const QString &text);

    // Tests wait on isNull() after close(), so closing is expected to delete the window. control()
    // and cleanup() both check for null through this.
    QPointer<MainWindow> m_window;
    // Made before the window in init() and reset only after every top-level widget is gone in
    // cleanup(), so what the window records while closing, such as the home page, still lands in
    // it.
    std::unique_ptr<RecordingShell> m_shell;
};

void TestMainWindow::initTestCase()
{
    // The pages the window shows and opens are those the build puts beside
    // the program.
    enterProgramDirectory(QStringLiteral(CAICI_RUNTIME_DIR));
}

void TestMainWindow::init()
{
    // A fresh state for each test means gameminutes starts at 0, which
    // shijian_offersOneToTenWithNothingChosen checks.
    createGameState();
    m_shell = std::make_unique<RecordingShell>();
    m_window = new MainWindow;
    loadStartupWindow(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Waits up to 60000 ms because, where the plugin is built, the web view loads its page only
    // after the first paint. Every test then starts from the settled banner.
    QTRY_VERIFY_WITH_TIMEOUT(isSettledBanner(control(bannerName)), 60000);
}

void TestMainWindow::cleanup()
{
    // A test may already have closed the window itself, which leaves m_window null.
    if (m_window)
        m_window->close();
    // Waiting for every top-level widget, modal ones included, to go means the next init() starts
    // with none left over.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    m_shell.reset();
    releaseGameState();
    // Some tests move into temporary folders, so the runtime folder is entered again for the next
    // test.
    enterProgramDirectory(QStringLiteral(CAICI_RUNTIME_DIR));
}

void TestMainWindow::reopenIn(const QString &folder)
{
    // m_window must still exist here. The new window is not shown, so callers can inspect it
    // before its first paint and then call loadStartupWindow themselves.
    m_window->close();
    // The old window is waited on until deleted before the folder changes, so it cannot read
    // anything from the new folder.
    QTRY_VERIFY(m_window.isNull());
    enterProgramDirectory(folder);
    m_window = new MainWindow;
}

void TestMainWindow::pick(const QString &text)
{
    auto *shijian = control<QComboBox>("shijian");
    QVERIFY(shijian);
    // findText gives -1 when the item is absent, which fails the QVERIFY. A QVERIFY here returns
    // from pick() only, so callers check QTest::currentTestFailed().
    const int row = shijian->findText(text);
    QVERIFY(row >= 0);
    // Opened from the keyboard: a list opened by a mouse press ignores the
    // next release for a double-click interval.
    QTest::keyClick(shijian, Qt::Key_F4);
    QAbstractItemView *list = shijian->view();
    QTRY_VERIFY(list->isVisible());
    const QRect item = list->visualRect(list->model()->index(row, 0));
    // A row scrolled out of the list's view could not be clicked at its centre, so that case is
    // caught before the click.
    QVERIFY(list->viewport()->rect().contains(item.center()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    // Waiting for the list to hide shows that the click was taken as a choice and not ignored.
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(shijian->currentText(), text);
}

void TestMainWindow::controls_matchTheWindowsLayout_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("below"); // the sibling right under it; empty for the lowest
    // PictureBox rows give the picture's natural size, and strips give an invalid size with an
    // empty rect. pictureRect is the picture scaled down to fit and centred, with sizes and
    // offsets rounded down.
    QTest::addColumn<QSize>("picture"); // natural size of its picture; invalid for none
    QTest::addColumn<QRect>("pictureRect");
    QTest::addColumn<bool>("hand");
    QTest::addColumn<bool>("raised");

    const QString window = QStringLiteral("mainwindow");
    const QString group = QStringLiteral("分组框1");
    // Each row's below names the next row, so the rows together fix the whole stacking order. 标签4
    // and zuduibisai have no below because they are lowest in the group and the window.
    const QSize none;
    // From the top of the stacking order down.
    QTest::newRow("图片框7") << window << QRect(52, 106, 213, 77) << "" << "标签3" << QSize(524, 201)
                            << QRect(6, 0, 200, 77) << false << false;
    QTest::newRow("标签5") << group << QRect(162, 37, 38, 20) << "分钟" << "shijian" << none << QRect() << false
                          << false;
    QTest::newRow("shijian") << group << QRect(72, 37, 80, 20) << "" << "标签4" << none << QRect() << false << false;
    QTest::newRow("标签4") << group << QRect(32, 39, 48, 16) << "时间：" << "" << none << QRect() << false << false;
    QTest::newRow("标签3") << window << QRect(173, 257, 56, 28) << "开始猜词" << "标签2" << none << QRect() << true
                          << true;
    QTest::newRow("标签2") << window << QRect(84, 257, 56, 28) << "管理词库" << "图片框5" << none << QRect() << true
                          << true;
    // 118x124 in 25x25 is bound by height: the width is 118*25/124, about 23.8, so 23, and x is
    // (25-23)/2, which is 1.
    QTest::newRow("图片框5") << window << QRect(537, 297, 25, 25) << "" << "zhichi" << QSize(118, 124)
                            << QRect(1, 0, 23, 25) << true << false;
    QTest::newRow("zhichi") << window << QRect(487, 300, 53, 24) << "支持作者" << "图片框4" << none << QRect() << true
                            << false;
    QTest::newRow("图片框4") << window << QRect(-21, -10, 24, 120) << "" << "图片框3" << none << QRect() << false
                            << false;
    QTest::newRow("图片框3") << window << QRect(-21, -18, 608, 22) << "" << "图片框2" << none << QRect() << false
                            << false;
    QTest::newRow("图片框2") << window << QRect(-21, 87, 600, 24) << "" << "图片框1" << none << QRect() << false
                            << false;
    QTest::newRow("图片框1") << window << QRect(576, -26, 35, 144) << "" << bannerName << none << QRect() << false
                            << false;
    QTest::newRow("超文本浏览框1") << window << QRect(-13, -18, 624, 128) << "" << "分组框1" << none << QRect()
                                 << false << false;
    QTest::newRow("分组框1") << window << QRect(50, 189, 216, 112) << "设置" << "图片框6" << none << QRect() << false
                            << false;
    // 812x434 in 280x200 is bound by width: the height is 434*280/812, about 149.6, so 149, and y
    // is (200-149)/2, 25.5, so 25.
    QTest::newRow("图片框6") << window << QRect(272, 96, 280, 200) << "" << "zuduibisai" << QSize(812, 434)
                            << QRect(0, 25, 280, 149) << false << false;
    QTest::newRow("zuduibisai") << window << QRect(272, 298, 56, 26) << "组队比赛" << "" << none << QRect() << true
                                << true;
}

void TestMainWindow::controls_matchTheWindowsLayout()
{
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, below);
    QFETCH(QSize, picture);
    QFETCH(QRect, pictureRect);
    QFETCH(bool, hand);
    QFETCH(bool, raised);

    // The data tag of each row is the control's object name.
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    QWidget *widget = control(name);
    QVERIFY2(widget, qPrintable(name));
    // The parent is checked by name: mainwindow for the window and 分组框1 for the group.
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    QVERIFY(widget->isVisible());

    // Text is read as a label's text, a group box's title or a combo box's current text. The combo
    // box is expected to be empty because nothing is chosen yet, and any other kind of widget must
    // have no text.
    if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), text);
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        QCOMPARE(group->title(), text);
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        QCOMPARE(combo->currentText(), text);
    else
        QVERIFY(text.isEmpty());

    const QWidgetList siblings = siblingsOf(widget);
    const qsizetype position = siblings.indexOf(widget);
    // Index 0 in siblingsOf() is the lowest widget. Otherwise the widget one index below must be
    // the named sibling.
    if (below.isEmpty()) {
        QCOMPARE(position, 0);
    } else {
        QVERIFY(position > 0);
        QCOMPARE(siblings.at(position - 1)->objectName(), below);
    }

    // Picture rows and strip rows are both PictureBox. A strip reports an invalid picture size and
    // an empty rect, which match its row.
    if (auto *box = qobject_cast<PictureBox *>(widget)) {
        QCOMPARE(box->pictureSize(), picture);
        QCOMPARE(box->pictureRect(), pictureRect);
        // Pictures and strips alike are of the window's colour around the picture.
        QVERIFY(box->autoFillBackground());
        QCOMPARE(box->palette().color(QPalette::Window), m_window->palette().color(QPalette::Window));
    } else {
        QVERIFY(!picture.isValid());
    }

    // Only a cursor set on the widget itself counts, through WA_SetCursor, so a pointing hand
    // inherited from the parent would not pass as hand.
    QCOMPARE(widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor, hand);
    // Raised means a raised shadow on a visible frame shape. The light banner is a QFrame through
    // QTextBrowser but is left out, so its frame is not held to this column.
    if (auto *frame = qobject_cast<QFrame *>(widget); frame && !qobject_cast<QGroupBox *>(widget)
                                                      && !qobject_cast<QComboBox *>(widget) && !isLightBanner(widget)) {
        QCOMPARE(frame->frameShadow() == QFrame::Raised && frame->frameShape() != QFrame::NoFrame, raised);
    } else {
        QVERIFY(!raised);
    }
}

void TestMainWindow::controls_pictureBoxNeverEnlargesOrStretches()
{
    PictureBox box(nullptr);
    // Each case below centres the picture and keeps its shape, rounding down. A 40x20 picture is
    // smaller than the 100x60 box and keeps its own size. A 400x100 picture shrinks to 100x25,
    // with y at (60-25)/2, 17.5, so 17.
    box.resize(100, 60);
    QPixmap small(40, 20);
    small.fill(Qt::red);
    box.setPicture(small);
    QCOMPARE(box.pictureRect(), QRect(30, 20, 40, 20)); // centred at its own size
    QPixmap wide(400, 100);
    wide.fill(Qt::blue);
    box.setPicture(wide);
    QCOMPARE(box.pictureRect(), QRect(0, 17, 100, 25)); // shrunk, still 4 to 1
    QPixmap tall(30, 120);
    tall.fill(Qt::green);
    box.setPicture(tall);
    // A 30x120 picture is bound by height: 60 high and 15 wide, with x at (100-15)/2, 42.5, so 42.
    QCOMPARE(box.pictureRect(), QRect(42, 0, 15, 60));
}

void TestMainWindow::window_hasItsFrameSizeAndCaption()
{
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(m_window->windowType(), Qt::Window);

    // frameGeometry includes the title bar and borders. Equal minimum and maximum sizes keep the
    // player from resizing the window.
    QCOMPARE(m_window->frameGeometry().size(), QSize(584, 354));
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize()); // not resizable
    QCOMPARE(m_window->objectName(), QStringLiteral("mainwindow"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("猜词游戏 - caici 出品 - caici/home.html - 作者：caici 开发者"));
}

// The caption names the home page by a short address, not by the folder the
// program happens to run from.
void TestMainWindow::window_captionIsTheSameWhereverTheProgramLies()
{
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    enterProgramDirectory(elsewhere.path());
    // A second window is built, never shown, only to read the caption it sets up while the program
    // runs from elsewhere. The folder is switched back before anything else runs.
    const QString captionElsewhere = MainWindow().windowTitle();
    enterProgramDirectory(QStringLiteral(CAICI_RUNTIME_DIR));
    QCOMPARE(captionElsewhere, m_window->windowTitle());
    // Neither folder path and no file: address may appear in the caption.
    for (const QString &folder : {elsewhere.path(), QStringLiteral(CAICI_RUNTIME_DIR), QStringLiteral("file:")})
        QVERIFY2(!m_window->windowTitle().contains(folder), qPrintable(m_window->windowTitle()));
    QVERIFY(m_window->windowTitle().contains(QStringLiteral("caici/home.html")));
}

void TestMainWindow::window_staysWhereThePlayerPutItWhenRestored()
{
    const QPoint moved = m_window->pos() + QPoint(41, -17); // the player drags it aside
    m_window->move(moved);
    // Moves are waited on with QTRY because a window manager may apply them after the call
    // returns.
    QTRY_COMPARE(m_window->pos(), moved);
    m_window->showMinimized();
    QTRY_VERIFY(m_window->isMinimized());
    m_window->showNormal();
    QTRY_VERIFY(!m_window->isMinimized());
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCOMPARE(m_window->pos(), moved);
    QCOMPARE(m_window->frameGeometry().size(), QSize(584, 354));
}

void TestMainWindow::shijian_offersOneToTenWithNothingChosen()
{
    auto *shijian = control<QComboBox>("shijian");
    QVERIFY(shijian);
    // The box is editable so that a length can be typed as well as picked. Index -1 with empty
    // text means nothing is chosen, and gameminutes stays 0 until a pick.
    QVERIFY(shijian->isEditable());
    QStringList items;
    for (int i = 0; i < shijian->count(); ++i)
        items.append(shijian->itemText(i));
    QCOMPARE(items, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    QCOMPARE(shijian->currentIndex(), -1);
    QCOMPARE(shijian->currentText(), QString());
    QCOMPARE(shijian->lineEdit()->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(gameState().gameminutes, 0);
}

void TestMainWindow::tab_movesBetweenTheBannerAndTheTimeBoxOnly()
{
    QWidget *banner = control(bannerName);
    auto *shijian = control<QComboBox>("shijian");
    // The web view may give focus to a child widget, so a focus anywhere inside the banner or
    // inside shijian counts. The line edit of shijian is one such child.
    const auto inBanner = [banner] {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == banner || banner->isAncestorOf(focus));
    };
    const auto inShijian = [shijian] {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == shijian || shijian->isAncestorOf(focus));
    };

    // Nothing else in the window takes the focus from the Tab key.
    for (QWidget *widget : m_window->findChildren<QWidget *>()) {
        // Every visible, enabled widget that takes Tab focus must be the banner, shijian, or
        // inside one of them. That leaves Tab only two stops.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(m_window) && widget->isEnabled()) {
            QVERIFY2(widget == banner || banner->isAncestorOf(widget) || widget == shijian
                         || shijian->isAncestorOf(widget),
                     qPrintable(widget->objectName() + " " + widget->metaObject()->className()));
        }
    }
    // The clickable labels and the group take no focus at all, so clicking them does not move
    // focus out of the two stops either.
    for (const char *name : {"标签3", "标签2", "zuduibisai", "zhichi", "图片框5", "分组框1"})
        QCOMPARE(control(name)->focusPolicy(), Qt::NoFocus);

    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    shijian->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(inShijian());
    // Tab from shijian reaches the banner, a second Tab wraps back to shijian, and Backtab returns
    // to the banner.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(inBanner());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(inShijian());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTRY_VERIFY(inBanner());
}

void TestMainWindow::banner_showsTheLightViewFromTheFirstPaintThenSettles()
{
    // A fresh window: before it is ever painted, the banner's place holds
    // the light view of the page, so the first paint shows the page.
    reopenIn(QStringLiteral(CAICI_RUNTIME_DIR));
    QWidget *light = control(bannerName);
    QVERIFY(isLightBanner(light));
    auto *text = qobject_cast<QTextBrowser *>(light);
    QCOMPARE(text->source(), bannerPageAddress());
    // The light view's page is drawn with a 16-pixel font.
    QCOMPARE(text->document()->defaultFont().pixelSize(), 16);
    QVERIFY2(text->toPlainText().contains(QStringLiteral("比划一下，大家来猜")), qPrintable(text->toPlainText()));
    QVERIFY(webViewsIn(m_window).isEmpty()); // nothing heavy before the first paint

    // After the first paint the light view is still the one visible. Only later, where the plugin
    // is built, does the web view take over.
    loadStartupWindow(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(light->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(isSettledBanner(control(bannerName)), 60000);
    QWidget *banner = control(bannerName);
    QCOMPARE(banner->geometry(), QRect(-13, -18, 624, 128));
    QVERIFY(banner->isVisible());
    QVERIFY(banner->isEnabled());
    QCOMPARE(banner->accessibleName(), QStringLiteral("横幅"));
    // Only one widget carries the banner's name at a time, whichever view currently holds it.
    QCOMPARE(m_window->findChildren<QWidget *>(bannerName).size(), 1);

#ifdef CAICI_WEB_BANNER_PLUGIN
    // The web view took the light view's place, which is gone.
    QCOMPARE(banner->property("url").toUrl(), bannerPageAddress());
    QCOMPARE(banner->property("title").toString(), QStringLiteral("猜词游戏"));
    // No QTextBrowser is left anywhere in the window once the web view has settled.
    QVERIFY(m_window->findChildren<QTextBrowser *>().isEmpty());
    QCOMPARE(webViewsIn(m_window).size(), 1);
#else
    QCOMPARE(banner, light);
#endif
}

void TestMainWindow::banner_staysLightWithoutAUsablePlugin_data()
{
    // Two rows: no plugin file at all, and a file under the plugin's name that holds plain text.
    QTest::addColumn<QByteArray>("pluginBytes"); // empty: no plugin file at all
    QTest::newRow("no plugin") << QByteArray();
    QTest::newRow("a file that is no plugin") << QByteArray("not a library");
}

void TestMainWindow::banner_staysLightWithoutAUsablePlugin()
{
    QFETCH(QByteArray, pluginBytes);
    ProgramFolder program;
    // The folder gets the banner page but no plugin link. The plugin file for the second row is
    // written by hand below.
    QVERIFY(program.make(true));
    if (!pluginBytes.isEmpty()) {
        QVERIFY(QDir(program.folder.path()).mkdir(QStringLiteral("plugins")));
        QFile plugin(program.folder.filePath(QStringLiteral("plugins/" CAICI_WEB_BANNER_PLUGIN_FILE)));
        QVERIFY(plugin.open(QIODevice::WriteOnly));
        plugin.write(pluginBytes);
        plugin.close();
        // Said once, for whoever installed it; the window shows nothing of it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("web banner plugin .* cannot be loaded")));
    }
    reopenIn(program.folder.path());
    loadStartupWindow(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // There is no event that marks nothing happening, so a fixed 200 ms gives the window time to
    // look for the plugin and fail.
    QTest::qWait(200); // time for the plugin to be looked for after the first paint

    QWidget *banner = control(bannerName);
    QVERIFY(isLightBanner(banner));
    QVERIFY(banner->isVisible());
    QVERIFY(qobject_cast<QTextBrowser *>(banner)->toPlainText().contains(QStringLiteral("比划一下，大家来猜")));
    QVERIFY(webViewsIn(m_window).isEmpty());
    // A plugin that cannot load produces no message box for the player.
    QVERIFY(m_shell->messages.isEmpty());
}

#ifdef CAICI_WEB_BANNER_PLUGIN

void TestMainWindow::banner_staysLightWhenThePageCannotBeLoaded()
{
    ProgramFolder program;
    // The folder holds the plugin link but no banner page, so the web view has nothing it can
    // load.
    QVERIFY(program.make(false, webBannerPluginPath(QStringLiteral(CAICI_RUNTIME_DIR))));
    reopenIn(program.folder.path());
    QWidget *light = control(bannerName);
    loadStartupWindow(m_window);

    // The web view is made after the first paint, hidden under the light
    // view and out of the Tab order until it has its page ...
    QTRY_COMPARE_WITH_TIMEOUT(webViewsIn(m_window).size(), 1, 60000);
    QPointer<QWidget> web = webViewsIn(m_window).constFirst();
    // A disabled widget does not take Tab focus, which keeps the web view out of the Tab order
    // while it waits for its page.
    QVERIFY(!web->isEnabled());
    QCOMPARE(control(bannerName), light);
    const QWidgetList siblings = siblingsOf(light);
    // The web view sits one step below the light view in stacking order, so it is covered until it
    // is ready.
    QCOMPARE(siblings.indexOf(web), siblings.indexOf(light) - 1);
    // ... which it never gets: it goes, and the light view stays.
    QTRY_VERIFY_WITH_TIMEOUT(web.isNull(), 60000);
    QCOMPARE(control(bannerName), light);
    QVERIFY(light->isVisible());
    QVERIFY(m_shell->messages.isEmpty());
}

void TestMainWindow::banner_goesBackToTheLightViewWhenTheWebViewLosesItsPage()
{
    // This test relies on the plugin build, where init() has already waited for the web view to
    // settle.
    QPointer<QWidget> web = control(bannerName);
    QVERIFY(isWebBanner(web));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    web->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(web->isAncestorOf(QApplication::focusWidget()) || web->hasFocus());

    // pages/none.html is not in the runtime folder, so the web view loses its page.
    web->setProperty("url", QUrl::fromLocalFile(QDir(QStringLiteral(CAICI_RUNTIME_DIR)).filePath("pages/none.html")));
    QTRY_VERIFY_WITH_TIMEOUT(isLightBanner(control(bannerName)), 60000);
    QWidget *light = control(bannerName);
    QCOMPARE(light->geometry(), QRect(-13, -18, 624, 128));
    // The light view returns to the banner's old place and size, directly under 图片框1.
    QCOMPARE(siblingsOf(light).at(siblingsOf(light).indexOf(light) + 1)->objectName(), QStringLiteral("图片框1"));
    QVERIFY(light->isVisible());
    QTRY_VERIFY(web.isNull());
    // The focus stays in the banner, and Tab still goes to the time box.
    QVERIFY(light->hasFocus());
    QTest::keyClick(light, Qt::Key_Tab);
    QTRY_VERIFY(control("shijian")->isAncestorOf(QApplication::focusWidget())
                || control("shijian")->hasFocus());
}

#endif

void TestMainWindow::pluginPath_isFoundBesideTheProgramOrWhereItIsInstalled_data()
{
    // The paths are relative to the top of a temporary tree whose program folder is bin.
    QTest::addColumn<QStringList>("plugins"); // where plugin files lie, from the top of a tree
    QTest::addColumn<QString>("found");      // empty for none
    const QString built = QStringLiteral("bin/plugins/" CAICI_WEB_BANNER_PLUGIN_FILE);
    const QString installed =
        QDir::cleanPath(QStringLiteral("bin/" CAICI_INSTALLED_PLUGINS_FROM_PROGRAM "/" CAICI_WEB_BANNER_PLUGIN_FILE));
    QTest::newRow("build folder") << QStringList{built} << built;
    QTest::newRow("installed") << QStringList{installed} << installed;
    // When both exist, the plugin beside the program wins over the installed one.
    QTest::newRow("both: the one beside the program") << QStringList{installed, built} << built;
    QTest::newRow("none") << QStringList{} << QString();
    // A folder under the plugin's file name is not taken as a plugin.
    QTest::newRow("a folder of that name") << QStringList{built + "/"} << QString();
}

void TestMainWindow::pluginPath_isFoundBesideTheProgramOrWhereItIsInstalled()
{
    QFETCH(QStringList, plugins);
    QFETCH(QString, found);
    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    const QDir top(tree.path());
    QVERIFY(top.mkpath(QStringLiteral("bin")));
    for (const QString &plugin : plugins) {
        // A trailing slash means the entry is made as a folder and not as a file.
        if (plugin.endsWith(u'/')) {
            QVERIFY(top.mkpath(plugin));
            continue;
        }
        QVERIFY(top.mkpath(QFileInfo(top.filePath(plugin)).path()));
        QFile file(top.filePath(plugin));
        // Opening for writing creates an empty file. Only its presence matters to
        // webBannerPluginPath.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(webBannerPluginPath(top.filePath(QStringLiteral("bin"))),
             found.isEmpty() ? QString() : QDir::cleanPath(top.filePath(found)));
}

void TestMainWindow::accessibility_buttonLabelsExposeRoleNameAndPress_data()
{
    QTest::addColumn<QString>("text");
    // 标签3 has an empty caption because no time is chosen, so a press gives the hint and opens no
    // window.
    QTest::addColumn<QString>("caption"); // of the window the press opens; empty for the hint
    QTest::newRow("标签3") << "开始猜词" << "";
    QTest::newRow("标签2") << "管理词库" << "词库管理";
}

void TestMainWindow::accessibility_buttonLabelsExposeRoleNameAndPress()
{
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QWidget *label = control(QString::fromUtf8(QTest::currentDataTag()));
    QVERIFY(label);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(label);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), text);
    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);

    ModalWatcher watcher;
    // The watcher is already looking, so a window that the press action opens is caught and closed
    // and doAction returns.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(watcher.caption, caption);
    // The start button with no time chosen answers with the hint, as with the mouse.
    QCOMPARE(m_shell->messages.size(), caption.isEmpty() ? 1 : 0);
}

void TestMainWindow::accessibility_everyControlHasAName()
{
    // The same controls as the layout table, except zuduibisai, whose name is checked in
    // matchEntry_opensTheSetUpByPressAndByF6.
    const QStringList names = {"图片框7", "标签5", "shijian", "标签4", "标签3", "标签2", "图片框5", "zhichi",
                               "图片框4", "图片框3", "图片框2", "图片框1", bannerName, "分组框1", "图片框6"};
    for (const QString &name : names) {
        QWidget *widget = control(name);
        QVERIFY2(widget, qPrintable(name));
        QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(name));
    }
    QCOMPARE(control("zhichi")->accessibleName(), QStringLiteral("支持作者"));
    // 图片框5 shows only a picture, yet it still offers a press action to assistive tools.
    QAccessibleInterface *home = QAccessible::queryAccessibleInterface(control("图片框5"));
    QVERIFY(home && home->actionInterface());
    QVERIFY(home->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

void TestMainWindow::start_withEmptyTextShowsTheHintAndOpensNothing()
{
    ModalWatcher watcher;
    // The hint is checked between the press and the release, so it must come on the press itself.
    QTest::mousePress(control("标签3"), Qt::LeftButton);
    QCOMPARE(m_shell->messages.size(), 1);
    QCOMPARE(m_shell->messages[0].text, QStringLiteral("请先选择时间！"));
    // 64 is the flags value recorded with the hint. The box-style message in
    // pages_withoutABrowserSaySo records 16.
    QCOMPARE(m_shell->messages[0].flags, 64);
    QCOMPARE(m_shell->messages[0].caption, QStringLiteral("提示"));
    QTest::mouseRelease(control("标签3"), Qt::LeftButton);
    QCOMPARE(watcher.caption, QString());
    // Only the main window is up, no game has a length, and no page was opened.
    QCOMPARE(visibleWindows(), QWidgetList({m_window.data()}));
    QCOMPARE(gameState().gameminutes, 0);
    QVERIFY(m_shell->openedAddresses.isEmpty());
}

void TestMainWindow::start_afterPickingGivesThatLength_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("minutes");
    QTest::newRow("3") << "3" << 3;
    QTest::newRow("10") << "10" << 10;
    QTest::newRow("1") << "1" << 1;
}

void TestMainWindow::start_afterPickingGivesThatLength()
{
    QFETCH(QString, item);
    QFETCH(int, minutes);
    pick(item);
    // QVERIFY inside pick() returns from the helper only, so the test stops here itself if the
    // pick failed.
    if (QTest::currentTestFailed())
        return;
    // The pick stores the length at once, before any start press.
    QCOMPARE(gameState().gameminutes, minutes); // set by the pick itself

    ModalWatcher watcher;
    QTest::mousePress(control("标签3"), Qt::LeftButton);
    QTest::mouseRelease(control("标签3"), Qt::LeftButton);
    QCOMPARE(watcher.caption, gameCaption(minutes));
    QCOMPARE(watcher.minutes, minutes);
    QVERIFY(m_shell->messages.isEmpty());
}

void TestMainWindow::start_withTypedLengthGivesThatLength()
{
    auto *shijian = control<QComboBox>("shijian");
    type(shijian, "5");
    QCOMPARE(shijian->currentText(), QStringLiteral("5"));
    // Typed text is taken only when start is pressed. By the time the game window is open,
    // gameminutes is already 5.
    QCOMPARE(gameState().gameminutes, 0); // typing alone changes nothing

    ModalWatcher watcher;
    QTest::mousePress(control("标签3"), Qt::LeftButton);
    QTest::mouseRelease(control("标签3"), Qt::LeftButton);
    QCOMPARE(watcher.caption, gameCaption(5));
    QCOMPARE(watcher.minutes, 5);
    QCOMPARE(gameState().gameminutes, 5);
    QVERIFY(m_shell->messages.isEmpty());
}

void TestMainWindow::start_againWithoutTouchingTheBoxKeepsTheLastLength()
{
    pick("2");
    if (QTest::currentTestFailed())
        return;
    // Two starts in a row both use 2, so a finished game leaves the chosen length in place.
    for (int game = 1; game <= 2; ++game) {
        ModalWatcher watcher;
        QTest::mousePress(control("标签3"), Qt::LeftButton);
        QTest::mouseRelease(control("标签3"), Qt::LeftButton);
        QCOMPARE(watcher.caption, gameCaption(2));
        QCOMPARE(watcher.minutes, 2);
    }
    QVERIFY(m_shell->messages.isEmpty());
}

void TestMainWindow::start_withTextThatIsNoLengthShowsTheHint_data()
{
    QTest::addColumn<QString>("typed");
    // 0 and 11 fall outside the items 1 to 10. abc is no number, 5分 has a character after the
    // number, and -3 is negative.
    QTest::newRow("0") << "0";
    QTest::newRow("11") << "11";
    QTest::newRow("abc") << "abc";
    QTest::newRow("5分") << "5分";
    QTest::newRow("-3") << "-3";
}

void TestMainWindow::start_withTextThatIsNoLengthShowsTheHint()
{
    QFETCH(QString, typed);
    pick("4");
    if (QTest::currentTestFailed())
        return;
    auto *shijian = control<QComboBox>("shijian");
    // Selecting all first makes the typed text replace the picked 4 instead of adding to it.
    shijian->lineEdit()->selectAll();
    type(shijian, typed);
    QCOMPARE(shijian->currentText(), typed);

    ModalWatcher watcher;
    QTest::mousePress(control("标签3"), Qt::LeftButton);
    QTest::mouseRelease(control("标签3"), Qt::LeftButton);
    QCOMPARE(m_shell->messages.size(), 1);
    QCOMPARE(m_shell->messages[0].text, QStringLiteral("请先选择时间！"));
    QCOMPARE(m_shell->messages[0].flags, 64);
    QCOMPARE(m_shell->messages[0].caption, QStringLiteral("提示"));
    QCOMPARE(watcher.caption, QString());
    QCOMPARE(visibleWindows(), QWidgetList({m_window.data()}));
    // The length picked before stays in place when the typed text is refused.
    QCOMPARE(gameState().gameminutes, 4); // the hint changes nothing
}

void TestMainWindow::start_onlyTheLeftButtonStartsAGame()
{
    pick("6");
    if (QTest::currentTestFailed())
        return;
    {
        ModalWatcher watcher;
        // The right button opens nothing, so this watcher sees no window before it goes out of
        // scope.
        QTest::mousePress(control("标签3"), Qt::RightButton);
        QTest::mouseRelease(control("标签3"), Qt::RightButton);
        QCOMPARE(watcher.caption, QString());
    }
    ModalWatcher watcher;
    QTest::mousePress(control("标签3"), Qt::LeftButton);
    // A left press alone opens the game window. The watcher closes it, so the press call returns
    // before the release is sent.
    QCOMPARE(watcher.caption, gameCaption(6)); // on the press, before any release
    QTest::mouseRelease(control("标签3"), Qt::LeftButton);
}

void TestMainWindow::manage_opensTheWordBankManager()
{
    ModalWatcher watcher;
    QTest::mousePress(control("标签2"), Qt::LeftButton);
    QTest::mouseRelease(control("标签2"), Qt::LeftButton);
    QCOMPARE(watcher.caption, QStringLiteral("词库管理"));
    QVERIFY(m_shell->messages.isEmpty());
    QVERIFY(m_shell->openedAddresses.isEmpty());
}

void TestMainWindow::pages_closingTheWindowOpensTheHomePageOnce_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("close box") << false;
    QTest::newRow("Esc") << true;
}

void TestMainWindow::pages_closingTheWindowOpensTheHomePageOnce()
{
    QFETCH(bool, escape);
    QVERIFY(m_shell->openedAddresses.isEmpty());
    // Esc and the close box both close the window, and either way the home page opens exactly
    // once.
    if (escape)
        QTest::keyClick(m_window, Qt::Key_Escape);
    else
        m_window->close();
    QTRY_VERIFY(m_window.isNull());
    QCOMPARE(m_shell->openedAddresses, QList<QUrl>({homePageAddress()}));
    // The home page is a local file in the pages folder beside the program.
    QVERIFY(homePageAddress().toLocalFile().endsWith(QStringLiteral("/pages/home.html")));
}

void TestMainWindow::pages_linksOpenTheirPages_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QUrl>("page");
    QTest::newRow("支持作者") << "zhichi" << supportPageAddress();
    QTest::newRow("house") << "图片框5" << homePageAddress();
}

void TestMainWindow::pages_linksOpenTheirPages()
{
    QFETCH(QString, link);
    QFETCH(QUrl, page);
    QWidget *widget = control(link);
    QVERIFY(widget);
    QTest::mousePress(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
    QCOMPARE(m_shell->openedAddresses, QList<QUrl>({page}));
    QVERIFY(m_shell->messages.isEmpty());
    QTest::mousePress(widget, Qt::RightButton);
    QTest::mouseRelease(widget, Qt::RightButton);
    // After the left click opened one page, a right click adds nothing to the list.
    QCOMPARE(m_shell->openedAddresses.size(), 1); // the right button opens nothing
}

void TestMainWindow::matchEntry_opensTheSetUpByPressAndByF6()
{
    auto *entry = control<QLabel>("zuduibisai");
    QCOMPARE(entry->accessibleName(), QStringLiteral("组队比赛"));
    QCOMPARE(entry->cursor().shape(), Qt::PointingHandCursor);
    // Within what the specified controls already take: the window keeps its size.
    QVERIFY(entry->geometry().bottom() <= control("zhichi")->geometry().bottom());
    {
        ModalWatcher watcher;
        QTest::mousePress(entry, Qt::LeftButton);
        QTest::mouseRelease(entry, Qt::LeftButton);
        QCOMPARE(watcher.caption, QStringLiteral("组队比赛"));
    }
    // F6 reaches the window only while it is active, so it is activated first.
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    {
        ModalWatcher watcher;
        QTest::keyClick(m_window, Qt::Key_F6);
        QCOMPARE(watcher.caption, QStringLiteral("组队比赛"));
    }
    // Nothing of a game started or shown on the way.
    QVERIFY(m_shell->messages.isEmpty());
    // The set-up window was closed by the watchers, and no other window is left showing.
    QCOMPARE(visibleWindows(), QWidgetList({m_window.data()}));
}

void TestMainWindow::pages_withoutABrowserSaySo_data()
{
    // The empty link row closes the window instead of pressing a link. In all three rows the page
    // to open is given.
    QTest::addColumn<QString>("link"); // empty: the main window is closed
    QTest::addColumn<QUrl>("page");
    QTest::newRow("支持作者") << "zhichi" << supportPageAddress();
    QTest::newRow("house") << "图片框5" << homePageAddress();
    QTest::newRow("closing the window") << "" << homePageAddress();
}

// Where the desktop has no browser to open a page with, the player is told
// which page could not be opened, instead of nothing happening.
void TestMainWindow::pages_withoutABrowserSaySo()
{
    QFETCH(QString, link);
    QFETCH(QUrl, page);
    // With this false, the shell reports that the address could not be opened. The address is
    // still recorded, as the next check shows.
    m_shell->opensAddresses = false;
    if (link.isEmpty()) {
        // The window is gone before the message comes, so the message does not depend on it being
        // open.
        m_window->close();
        QTRY_VERIFY(m_window.isNull());
    } else {
        QTest::mousePress(control(link), Qt::LeftButton);
        QTest::mouseRelease(control(link), Qt::LeftButton);
        // For the link rows the window stays open after the failure.
        QVERIFY(m_window->isVisible());
    }
    QCOMPARE(m_shell->openedAddresses, QList<QUrl>({page}));
    QCOMPARE(m_shell->messages.size(), 1);
    // The message ends with the page's address in string form, so the player can tell which page
    // failed.
    QCOMPARE(m_shell->messages[0].text, QStringLiteral("无法打开网页：") + page.toString());
    QCOMPARE(m_shell->messages[0].flags, 16);
    QCOMPARE(m_shell->messages[0].caption, QStringLiteral("提示"));
}

// QTEST_MAIN makes the QApplication and runs every private slot as a test. The moc include is
// needed because TestMainWindow is a Q_OBJECT declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
