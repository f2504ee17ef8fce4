/*
 * Drives the match's three screens (the get-ready view inside the game window, the round review
 * and the scoreboard) with key presses, clicks and signal spies, on the two screens described by
 * screensConfig, which are set up before the application starts. Windows open through whileShown,
 * which queues the test body and then loads the window modally as the match does; the body runs
 * once the window is active, and the helper closes the window if the body left it open. Shared
 * checks look for clipped text and for reachable controls without accessible names, and cleanup
 * requires every top-level widget to be gone before the next test.
 */
#include "game/gamefont.h"
#include "game/recap.h"
#include "game/recapgrid.h"
#include "game/recaplist.h"
#include "match/getreadyview.h"
#include "match/roundreviewwindow.h"
#include "match/scoreboardwindow.h"
#include "platform/windows.h"
#include "tests/support/offscreenscreens.h"
#include "tests/support/uikeys.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A laptop's full-HD screen and a 4K projector.
const char screensConfig[] = R"({ "screens": [
    { "name": "full-hd", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96 },
    { "name": "4k", "x": 1920, "y": 0, "width": 3840, "height": 2160, "logicalDpi": 96, "logicalBaseDpi": 96 }
] })";

// Tests compare names and colours against these two badges, and board() puts them first, so team 0
// is red and team 1 is blue.
const TeamBadge red{QStringLiteral("红队"), QColor(0xd3, 0x2f, 0x2f)};
const TeamBadge blue{QStringLiteral("蓝队"), QColor(0x15, 0x65, 0xc0)};

// A key by the name the tables give it.
Qt::Key keyNamed(const QString &name)
{
    // Built once, on the first call; only these eleven names are accepted.
    static const QHash<QString, Qt::Key> keys{
        {"PageDown", Qt::Key_PageDown}, {"PageUp", Qt::Key_PageUp}, {"Return", Qt::Key_Return},
        {"Enter", Qt::Key_Enter},       {"Space", Qt::Key_Space},   {"Escape", Qt::Key_Escape},
        {"Up", Qt::Key_Up},             {"Down", Qt::Key_Down},     {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right},       {"B", Qt::Key_B},
    };
    // An unknown name aborts the run, so a mistyped step in a data table fails loudly instead of
    // value() quietly returning a zero key.
    if (!keys.contains(name))
        qFatal("no key %s", qPrintable(name));
    return keys.value(name);
}

// Holds `key` down: one press, then the keyboard's repeats; `marked` false:
// five presses without a release between them and not marked as repeats, as
// X11 often reports a held key (an odd number, so that a repeat taken for a
// press shows even where two presses undo each other).
void hold(QWidget *window, Qt::Key key, bool marked = true)
{
    press(window, key);
    for (int i = 0; i < (marked ? 4 : 5); ++i)
        press(window, key, marked);
    // One release ends the hold, so the window sees a single key-up whatever number of presses
    // came before it.
    release(window, key);
}

// Loads `window` modally, as the match does, and runs `body` once it shows
// and is active; closes it afterwards when `body` left it open.
void whileShown(ProgramWindow *window, const std::function<void(ProgramWindow *)> &body)
{
    // Queued with a zero delay, so the body runs from the event loop after loadModally has started
    // showing the window; with window as the context object, the call is dropped if the window is
    // destroyed first.
    QTimer::singleShot(0, window, [window, body] {
        // The body may close the window and let it be deleted; the guard then turns null and the
        // close below is skipped.
        QPointer<ProgramWindow> guard = window;
        QApplication::setActiveWindow(window);
        // A window that never activates only warns, so the body still runs and its own checks
        // report what went wrong.
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the window did not become active");
        body(window);
        if (guard && guard->isVisible())
            guard->close();
    });
    loadModally(window);
}

// Two guessed, one passed and one unanswered word: 2 points without the penalty and 2 - 1 = 1 with
// it. The third word carries markup so that tests can check the committed history keeps the text
// exactly.
RoundHistory scriptedRound()
{
    return {
        {QStringLiteral("猫"), WordOutcome::Guessed},
        {QStringLiteral("开夜车"), WordOutcome::Passed},
        {QStringLiteral("<b>狗</b>"), WordOutcome::Guessed},
        {QStringLiteral("骑自行车"), WordOutcome::Unanswered},
    };
}

// Outcomes as ints, so whole rounds compare with QCOMPARE and print readably on failure.
QList<int> outcomes(const RoundHistory &words)
{
    QList<int> list;
    for (const ShownWord &shown : words)
        list.append(int(shown.outcome));
    return list;
}

// points holds one list of round points per team, in team order; more than eight teams would reuse
// badges through the modulo. The final-board tests pass nextTeam -1, and the between-rounds ones
// name the team that plays next.
ScoreboardInfo board(const QList<QList<int>> &points, int roundsPerTeam, int nextTeam, bool tieBreakPlayed = false)
{
    const QList<TeamBadge> badges{red,
                                  blue,
                                  {QStringLiteral("绿队"), QColor(0x2e, 0x7d, 0x32)},
                                  {QStringLiteral("黄队"), QColor(0xb2, 0x8a, 0x00)},
                                  {QStringLiteral("紫队"), QColor(0x6a, 0x1b, 0x9a)},
                                  {QStringLiteral("橙队"), QColor(0xe6, 0x51, 0x00)},
                                  {QStringLiteral("青队"), QColor(0x00, 0x83, 0x8f)},
                                  {QStringLiteral("粉队"), QColor(0xc2, 0x18, 0x5b)}};
    ScoreboardInfo info;
    for (int i = 0; i < points.size(); ++i)
        info.teams.append({badges[i % badges.size()], points[i]});
    info.roundsPerTeam = roundsPerTeam;
    info.nextTeam = nextTeam;
    info.tieBreakPlayed = tieBreakPlayed;
    return info;
}

// A missing label aborts rather than returning null, so a renamed object fails at once instead of
// crashing on the next call.
QLabel *label(QWidget *window, const QString &name)
{
    auto *found = window->findChild<QLabel *>(name);
    if (!found)
        qFatal("no label %s", qPrintable(name));
    return found;
}

// Unlike label(), a missing button gives null, and tests use that to check that a choice is not
// offered.
QPushButton *button(QWidget *window, const QString &name)
{
    return window->findChild<QPushButton *>(name);
}

// Every visible label and button of `window` stands inside it and shows its
// whole text: as wide as its line and as tall as the font's line.
void verifyNothingClipped(QWidget *window)
{
    // Hidden children and separate windows are skipped; each remaining child's rectangle is mapped
    // into the window's coordinates before the containment check, whose message names the child
    // and its bottom edge.
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (!child->isVisibleTo(window) || child->isWindow())
            continue;
        const QRect place(child->mapTo(window, QPoint(0, 0)), child->size());
        QVERIFY2(window->rect().contains(place), qPrintable(child->objectName() + QLatin1Char(' ')
                                                            + QString::number(place.bottom())));
        // Only labels and buttons carry text to measure; other widgets are checked for placement
        // only.
        QString text;
        if (auto *label = qobject_cast<QLabel *>(child))
            text = label->text();
        else if (auto *button = qobject_cast<QPushButton *>(child))
            text = button->text();
        else
            continue;
        // Measured with the child's own font, so a label enlarged for the room is judged at its
        // real size: a 300-pixel line in a 280-pixel contents rectangle fails.
        const QFontMetrics metrics(child->font());
        QVERIFY2(metrics.horizontalAdvance(text) <= child->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 %2: %3 wide in %4").arg(child->objectName(), text)
                                .arg(metrics.horizontalAdvance(text)).arg(child->contentsRect().width())));
        // The height check asks for one line of the font, which catches a label squeezed shorter
        // than its text.
        QVERIFY2(metrics.height() <= child->height(), qPrintable(text));
    }
}

// Every control a player can reach has a name a screen reader says.
void verifyAccessibleNames(QWidget *window)
{
    for (QWidget *child : window->findChildren<QWidget *>()) {
        // Skipped: widgets that take no focus, hidden ones, top-level ones, and the viewport and
        // scroll bars, whose parent is a scroll area.
        if (child->focusPolicy() == Qt::NoFocus || !child->isVisibleTo(window) || child->parentWidget() == nullptr
            || qobject_cast<QAbstractScrollArea *>(child->parentWidget()))
            continue;
        QVERIFY2(!child->accessibleName().isEmpty(), qPrintable(child->objectName()));
    }
}

} // namespace

class TestMatchViews : public QObject
{
    Q_OBJECT
public:
    static void initMain();

private slots:
    void cleanup();

    void getReady_showsTheTeamTheRoundAndTheDecks_data();
    void getReady_showsTheTeamTheRoundAndTheDecks();
    void getReady_keysAndClickCountThreeTwoOne_data();
    void getReady_keysAndClickCountThreeTwoOne();
    void getReady_heldKeyStartsTheCountOnce();
    void getReady_keepsTheWindowsShortcutsFromActing();
    void getReady_timerTicksOnceASecond();

    void review_listsTheWordsAsTheResultsPageDoes();
    void review_rowsFlipAndThePointsFollow_data();
    void review_rowsFlipAndThePointsFollow();
    void review_confirms_data();
    void review_confirms();

    void scoreboard_betweenRounds_marksTheLeader();
    void scoreboard_afterTheLastRound_data();
    void scoreboard_afterTheLastRound();
    void scoreboard_keysAndClicks_data();
    void scoreboard_keysAndClicks();
    void scoreboard_heldEscClosesOneWindowOnly();

    void fullScreen_readableFromTheBackOfTheRoom_data();
    void fullScreen_readableFromTheBackOfTheRoom();
};

void TestMatchViews::initMain()
{
    // Before the application exists: it reads its screens when it starts.
    useOffscreenScreens(screensConfig);
}

void TestMatchViews::cleanup()
{
    // QTRY_VERIFY polls, so windows deleted later through the event loop have time to go; a window
    // that a test leaves behind fails that test here instead of leaking into the next one.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestMatchViews::getReady_showsTheTeamTheRoundAndTheDecks_data()
{
    QTest::addColumn<QStringList>("decks");
    QTest::addColumn<QString>("difficulty");
    QTest::addColumn<QString>("decksText");
    // The decks join with 、. A difficulty of 全部 adds nothing, a set difficulty follows after ·,
    // and no decks at all shows 全部.
    QTest::newRow("two decks, every difficulty") << QStringList{"动物", "食物"} << "全部" << "动物、食物";
    QTest::newRow("one deck, hard words") << QStringList{"成语"} << "难" << "成语 · 难";
    QTest::newRow("a bank without decks") << QStringList{} << "" << "全部";
}

void TestMatchViews::getReady_showsTheTeamTheRoundAndTheDecks()
{
    QFETCH(QStringList, decks);
    QFETCH(QString, difficulty);
    QFETCH(QString, decksText);
    QWidget game;
    game.resize(898, 570);
    // The braces give the team, the round number, the decks and the difficulty; the view is a
    // child of game and must fill it.
    auto *view = new GetReadyView({blue, 2, decks, difficulty}, &game);
    game.show();
    QVERIFY(QTest::qWaitForWindowExposed(&game));
    QCOMPARE(view->geometry(), game.rect());
    QCOMPARE(label(view, "duiming")->text(), QStringLiteral("蓝队"));
    QCOMPARE(label(view, "duiming")->palette().color(QPalette::WindowText), blue.colour);
    QCOMPARE(label(view, "lunci")->text(), QStringLiteral("第2轮"));
    QCOMPARE(label(view, "cizu")->text(), decksText);
    QCOMPARE(label(view, "tishi")->text(), QStringLiteral("按 PageDown 开始"));
    // Before any key the countdown label stays hidden and tishi names the start key.
    QVERIFY(label(view, "daoshu")->isHidden());
    // Screen readers read each label as shown, so the accessible names equal the texts.
    for (const char *name : {"duiming", "lunci", "cizu", "tishi"})
        QCOMPARE(label(view, name)->accessibleName(), label(view, name)->text());
    QVERIFY(!view->accessibleName().isEmpty());
    QVERIFY(view->hasFocus());
    verifyNothingClipped(&game);
    verifyAccessibleNames(&game);

    // The view follows its window: full screen and back.
    game.resize(1600, 900);
    QCOMPARE(view->geometry(), game.rect());
    // Fonts scale with the window height: at 900 pixels the team name must be at least 900 / 12 =
    // 75 pixels tall.
    QVERIFY(label(view, "duiming")->font().pixelSize() >= 900 / 12);
}

void TestMatchViews::getReady_keysAndClickCountThreeTwoOne_data()
{
    QTest::addColumn<int>("key"); // 0: a click
    QTest::addColumn<bool>("starts");
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << true;
    QTest::newRow("Right") << int(Qt::Key_Right) << true;
    QTest::newRow("Down") << int(Qt::Key_Down) << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("a click") << 0 << true;
    // Keys that must not start the count: the view stays idle and the countdown stays hidden.
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << false;
    QTest::newRow("Left") << int(Qt::Key_Left) << false;
    QTest::newRow("B") << int(Qt::Key_B) << false;
    QTest::newRow("A") << int(Qt::Key_A) << false;
}

void TestMatchViews::getReady_keysAndClickCountThreeTwoOne()
{
    QFETCH(int, key);
    QFETCH(bool, starts);
    QWidget game;
    game.resize(898, 570);
    auto *view = new GetReadyView({red, 1, {}, {}}, &game);
    game.show();
    QApplication::setActiveWindow(&game);
    QVERIFY(QTest::qWaitForWindowActive(&game));
    QSignalSpy counted(view, &GetReadyView::counted);
    QSignalSpy begins(view, &GetReadyView::roundMayBegin);
    // key 0 stands for a click, sent to the team label rather than to a button.
    if (key)
        click(&game, Qt::Key(key));
    else
        QTest::mouseClick(label(view, "duiming"), Qt::LeftButton);
    QCOMPARE(view->isCounting(), starts);
    if (!starts) {
        QVERIFY(counted.isEmpty());
        QVERIFY(label(view, "daoshu")->isHidden());
        return;
    }
    QLabel *number = label(view, "daoshu");
    QVERIFY(number->isVisible());
    QVERIFY(label(view, "tishi")->isHidden());
    // As the game draws its countdown: red, bold 黑体.
    QCOMPARE(number->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(number->font().bold());
    QCOMPARE(number->font().families(), heitiBold(10).families());
    // The first number appears as soon as the count starts, and each tick moves to the next one;
    // only the tick after 1 lets the round begin.
    QStringList shown{number->text()};
    view->tick();
    shown << number->text();
    view->tick();
    shown << number->text();
    QVERIFY(begins.isEmpty());
    view->tick();
    QCOMPARE(shown, (QStringList{"3", "2", "1"}));
    QCOMPARE(counted.size(), 3);
    QCOMPARE(begins.size(), 1);
    // Over: more ticks, keys or clicks begin nothing again.
    view->tick();
    click(&game, Qt::Key_PageDown);
    view->tick();
    QCOMPARE(begins.size(), 1);
    QCOMPARE(counted.size(), 3);
}

void TestMatchViews::getReady_heldKeyStartsTheCountOnce()
{
    QWidget game;
    game.resize(898, 570);
    auto *view = new GetReadyView({red, 1, {}, {}}, &game);
    game.show();
    QApplication::setActiveWindow(&game);
    QVERIFY(QTest::qWaitForWindowActive(&game));
    QSignalSpy started(view, &GetReadyView::countStarted);
    // Only the repeats of a key pressed on the screen before: nothing.
    press(&game, Qt::Key_PageDown, true);
    QVERIFY(!view->isCounting());
    // A press, four marked repeats and a release start the count once, showing 3.
    hold(&game, Qt::Key_PageDown);
    QCOMPARE(started.size(), 1);
    QCOMPARE(view->count(), 3);
    // After one tick the count is at 2; holding another starting key must neither restart it at 3
    // nor fire countStarted again.
    view->tick();
    hold(&game, Qt::Key_Right);
    QCOMPARE(view->count(), 2);
    QCOMPARE(started.size(), 1);
}

// In the game window, PageDown answers "正确": while the get-ready screen
// shows, it starts the count and answers nothing.
void TestMatchViews::getReady_keepsTheWindowsShortcutsFromActing()
{
    QWidget game;
    game.resize(898, 570);
    int answered = 0;
    // One shortcut on the game window for each key the game answers, each activation counted in
    // answered.
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Right, Qt::Key_Left, Qt::Key_B}) {
        auto *shortcut = new QShortcut(QKeySequence(key), &game);
        connect(shortcut, &QShortcut::activated, &game, [&] { ++answered; });
    }
    auto *view = new GetReadyView({red, 1, {}, {}}, &game);
    game.show();
    QApplication::setActiveWindow(&game);
    QVERIFY(QTest::qWaitForWindowActive(&game));
    // The keys that do not start the count come first, while the view is idle, so the view must
    // swallow them outside the countdown too; PageDown and Right then start it.
    for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_Left, Qt::Key_B, Qt::Key_PageDown, Qt::Key_Right})
        click(&game, key);
    QCOMPARE(answered, 0);
    QVERIFY(view->isCounting());
    // Gone, the window's keys are its own again.
    delete view;
    click(&game, Qt::Key_PageDown);
    QCOMPARE(answered, 1);
}

void TestMatchViews::getReady_timerTicksOnceASecond()
{
    QWidget game;
    auto *view = new GetReadyView({red, 1, {}, {}}, &game);
    // The timer is found by its object name without showing the window; one tick per 1000 ms gives
    // a three-second count.
    auto *timer = view->findChild<QTimer *>(QStringLiteral("jishiqi"));
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(!timer->isActive());
    view->start();
    QVERIFY(timer->isActive());
    view->tick();
    view->tick();
    view->tick();
    // Three ticks end the count and stop the timer, so nothing ticks after the round may begin.
    QVERIFY(!timer->isActive());
}

void TestMatchViews::review_listsTheWordsAsTheResultsPageDoes()
{
    // Penalty off, so the two guessed words give 本轮得分：2.
    auto *window = new RoundReviewWindow({red, 3, scriptedRound(), false});
    whileShown(window, [](ProgramWindow *review) {
        QCOMPARE(review->windowTitle(), QStringLiteral("本轮回顾"));
        QCOMPARE(label(review, "duiming")->text(), QStringLiteral("红队"));
        QCOMPARE(label(review, "duiming")->palette().color(QPalette::WindowText), red.colour);
        QCOMPARE(label(review, "lunci")->text(), QStringLiteral("第3轮"));
        QCOMPARE(label(review, "defen")->text(), QStringLiteral("本轮得分：2"));
        auto *list = review->findChild<RecapGrid *>(QStringLiteral("huiguliebiao"));
        QVERIFY(list);
        const RoundHistory words = scriptedRound();
        QCOMPARE(list->count(), words.size());
        // Row colours follow the outcome: guessed and passed rows take RecapList's colours, and
        // the unanswered word is plain black.
        const QList<QColor> colours{RecapList::guessedColour(), RecapList::passedColour(), RecapList::guessedColour(),
                                    QColor(Qt::black)};
        for (int row = 0; row < words.size(); ++row) {
            // Rows read as recapRowText gives them, mark first, so flipping the first row below
            // shows ✗ 猫.
            QCOMPARE(list->item(row)->text(), recapRowText(words[row]));
            QCOMPARE(list->item(row)->foreground().color(), colours[row]);
            // A screen reader reads each row as shown.
            QAccessibleInterface *item = QAccessible::queryAccessibleInterface(list)->child(row);
            QVERIFY(item);
            QCOMPARE(item->text(QAccessible::Name), recapRowText(words[row]));
        }
        // The first row is current and the list holds focus, so Space flips row 0 without a click.
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(list->hasFocus());
        QCOMPARE(button(review, "querenbtn")->text(), QStringLiteral("确认"));
        QCOMPARE(button(review, "querenbtn")->accessibleName(), QStringLiteral("确认"));
        verifyNothingClipped(review);
        verifyAccessibleNames(review);
        // Turned, a row takes the look of its new outcome.
        click(review, Qt::Key_Space);
        QCOMPARE(list->item(0)->text(), QStringLiteral("✗ 猫"));
        QCOMPARE(list->item(0)->foreground().color(), RecapList::passedColour());
        // Row 0 goes from guessed to passed, so one guessed word remains: 1 point.
        QCOMPARE(label(review, "defen")->text(), QStringLiteral("本轮得分：1"));
    });
}

void TestMatchViews::review_rowsFlipAndThePointsFollow_data()
{
    // The keys and clicks, "c2" a click on row 2; the outcomes after them
    // (✓ guessed, ✗ passed, ○ unanswered) and the points.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("penalty");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<int>("points");
    QTest::newRow("nothing changed, no penalty") << QStringList{} << false << "✓✗✓○" << 2;
    QTest::newRow("nothing changed, penalty") << QStringList{} << true << "✓✗✓○" << 1;
    QTest::newRow("Space on the first row") << QStringList{"Space"} << false << "✗✗✓○" << 1;
    // Down moves to row 1 and Space turns its ✗ into ✓: three guessed and nothing passed give 3,
    // even with the penalty.
    QTest::newRow("Down and Space, penalty") << QStringList{"Down", "Space"} << true << "✓✓✓○" << 3;
    QTest::newRow("Down, Down, Up, Space") << QStringList{"Down", "Down", "Up", "Space"} << false << "✓✓✓○" << 3;
    QTest::newRow("click on the second row, penalty") << QStringList{"c1"} << true << "✓✓✓○" << 3;
    QTest::newRow("click twice: as it was") << QStringList{"c1", "c1"} << true << "✓✗✓○" << 1;
    QTest::newRow("the unanswered word: ✓, ✗, ○") << QStringList{"c3"} << true << "✓✗✓✓" << 2;
    // Two flips take the unanswered word through ✓ to ✗: two guessed less two passed gives 0 with
    // the penalty.
    QTest::newRow("the unanswered word twice, penalty") << QStringList{"c3", "c3"} << true << "✓✗✓✗" << 0;
    QTest::newRow("the unanswered word three times") << QStringList{"c3", "c3", "c3"} << true << "✓✗✓○" << 1;
    // Here PageUp moves one row down: two presses reach row 2, and B turns its ✓ into ✗, leaving
    // one guessed word.
    QTest::newRow("clicker: PageUp to the next row, B turns it") << QStringList{"PageUp", "PageUp", "B"} << false
                                                                 << "✓✗✗○" << 1;
    // Four PageUps over four rows come back to row 0, so B turns the first word.
    QTest::newRow("clicker: PageUp wraps round") << QStringList{"PageUp", "PageUp", "PageUp", "PageUp", "B"} << false
                                                 << "✗✗✓○" << 1;
    QTest::newRow("Up on the first row stays") << QStringList{"Up", "Space"} << false << "✗✗✓○" << 1;
    QTest::newRow("a held Space turns once") << QStringList{"hold Space"} << false << "✗✗✓○" << 1;
    // Unmarked repeats of a held key still count as one press: the hold moves only to row 1, and
    // Space turns that row.
    QTest::newRow("a held Down, repeats unmarked, moves one row") << QStringList{"hold Down unmarked", "Space"} << false
                                                                  << "✓✓✓○" << 3;
    QTest::newRow("a held B, repeats unmarked, turns once") << QStringList{"hold B unmarked"} << false << "✗✗✓○"
                                                            << 1;
    QTest::newRow("a held PageUp, repeats unmarked, moves one row")
        << QStringList{"hold PageUp unmarked", "B"} << false << "✓✓✓○" << 3;
}

void TestMatchViews::review_rowsFlipAndThePointsFollow()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, penalty);
    QFETCH(QString, marks);
    QFETCH(int, points);
    auto *window = new RoundReviewWindow({red, 1, scriptedRound(), penalty});
    QSignalSpy changes(window, &RoundReviewWindow::pointsChanged);
    std::optional<RoundHistory> committed;
    connect(window, &RoundReviewWindow::confirmed, this, [&](const RoundHistory &words) { committed = words; });
    whileShown(window, [&](ProgramWindow *shown) {
        auto *review = static_cast<RoundReviewWindow *>(shown);
        auto *list = review->findChild<RecapGrid *>(QStringLiteral("huiguliebiao"));
        for (const QString &step : steps) {
            if (step.startsWith(u'c')) {
                // The digits after c are a zero-based row index, so c1 clicks the centre of the
                // second word in the viewport.
                const QRect row = list->visualItemRect(list->item(step.mid(1).toInt()));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
            } else if (step == QLatin1String("hold Space")) {
                hold(review, Qt::Key_Space);
            } else if (step.startsWith(QLatin1String("hold ")) && step.endsWith(QLatin1String(" unmarked"))) {
                // section(' ', 1, 1) takes the key name from the middle of a step such as hold
                // Down unmarked.
                hold(review, keyNamed(step.section(u' ', 1, 1)), false);
            } else {
                click(review, keyNamed(step));
            }
        }
        QString shownMarks;
        for (int row = 0; row < list->count(); ++row)
            shownMarks += list->item(row)->text().front();
        QCOMPARE(shownMarks, marks);
        QCOMPARE(review->points(), points);
        QCOMPARE(label(review, "defen")->text(), QStringLiteral("本轮得分：%1").arg(points));
        // pointsChanged may not fire when nothing changes; when it did, its last value must equal
        // the points shown.
        if (!changes.isEmpty())
            QCOMPARE(changes.last().first().toInt(), points);
        // Nothing is committed while the review is open; PageDown then confirms and closes it.
        QVERIFY(!committed);
        click(review, Qt::Key_PageDown);
    });
    QVERIFY(committed);
    QString committedMarks;
    for (const ShownWord &shown : *committed)
        committedMarks += recapRowText(shown).front();
    QCOMPARE(committedMarks, marks);
    // The committed history keeps each word's text as given, markup included.
    QCOMPARE((*committed)[2].word, QStringLiteral("<b>狗</b>"));
}

void TestMatchViews::review_confirms_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Return") << "Return";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("PageDown") << "PageDown";
    QTest::newRow("held PageDown") << "hold PageDown";
    QTest::newRow("a click on 确认") << "click";
    QTest::newRow("Space on 确认") << "Space on the button";
    QTest::newRow("Esc: counts as shown") << "Escape";
    QTest::newRow("the close box: counts as shown") << "close";
}

void TestMatchViews::review_confirms()
{
    QFETCH(QString, way);
    // The penalty is on, but only the outcomes committed after each way of leaving are checked.
    auto *window = new RoundReviewWindow({blue, 2, scriptedRound(), true});
    QList<RoundHistory> committed;
    connect(window, &RoundReviewWindow::confirmed, this, [&](const RoundHistory &words) { committed.append(words); });
    bool closed = false;
    whileShown(window, [&](ProgramWindow *review) {
        click(review, Qt::Key_Space); // the first row: ✓ to ✗
        QPointer<ProgramWindow> guard = review;
        QPushButton *confirm = button(review, "querenbtn");
        if (way == QLatin1String("click")) {
            QTest::mouseClick(confirm, Qt::LeftButton);
        } else if (way == QLatin1String("Space on the button")) {
            confirm->setFocus();
            click(review, Qt::Key_Space);
        } else if (way == QLatin1String("close")) {
            review->close();
        } else if (way.startsWith(QLatin1String("hold "))) {
            // mid(5) drops the hold prefix and leaves the key name.
            hold(review, keyNamed(way.mid(5)));
        } else {
            click(review, keyNamed(way));
        }
        // Waits until the window is hidden or gone, whichever the way of leaving leads to.
        QTRY_VERIFY(!guard || !guard->isVisible());
        closed = true;
    });
    QVERIFY(closed);
    // Every way, Esc and the close box included, commits once, and the commit carries the flip
    // made before leaving.
    QCOMPARE(committed.size(), 1);
    QCOMPARE(outcomes(committed.first()), (QList<int>{int(WordOutcome::Passed), int(WordOutcome::Passed),
                                                      int(WordOutcome::Guessed), int(WordOutcome::Unanswered)}));
}

void TestMatchViews::scoreboard_betweenRounds_marksTheLeader()
{
    // Red has played two rounds for 3 + 2 = 5 and blue one for 4, with three rounds each, and blue
    // plays next.
    auto *window = new ScoreboardWindow(board({{3, 2}, {4}}, 3, 1));
    whileShown(window, [](ProgramWindow *scores) {
        QCOMPARE(scores->windowTitle(), QStringLiteral("比分"));
        QCOMPARE(label(scores, "biaoti")->text(), QStringLiteral("比分"));
        QVERIFY(label(scores, "huoshengdui")->isHidden());
        QCOMPARE(label(scores, "duiming1")->text(), QStringLiteral("红队"));
        QCOMPARE(label(scores, "duiming1")->palette().color(QPalette::WindowText), red.colour);
        QCOMPARE(label(scores, "duiming2")->palette().color(QPalette::WindowText), blue.colour);
        QCOMPARE(label(scores, "zongfen1")->text(), QStringLiteral("5"));
        QCOMPARE(label(scores, "zongfen2")->text(), QStringLiteral("4"));
        // The leader's mark: ★, read as "领先", on its row only.
        const QList<QLabel *> leaders = scores->findChildren<QLabel *>();
        int marked = 0;
        for (QLabel *cell : leaders) {
            if (cell->text() == QStringLiteral("★")) {
                ++marked;
                QCOMPARE(cell->accessibleName(), QStringLiteral("领先"));
                QCOMPARE(cell->geometry().center().y(), label(scores, "duiming1")->geometry().center().y());
            }
        }
        // The ★ appears exactly once, on red's row, since red leads with 5.
        QCOMPARE(marked, 1);
        // The rounds: played ones with their points, the rest not yet.
        QStringList firstRow;
        for (QLabel *cell : scores->findChildren<QLabel *>()) {
            // Cells on red's row to the right of its name, except the total, are its rounds in
            // order; the unplayed third round shows a dash.
            if (cell->geometry().center().y() == label(scores, "duiming1")->geometry().center().y()
                && cell->x() > label(scores, "duiming1")->x() && cell != label(scores, "zongfen1"))
                firstRow.append(cell->text());
        }
        QCOMPARE(firstRow, (QStringList{"3", "2", "–"}));
        QCOMPARE(button(scores, "xiayilunbtn")->text(), QStringLiteral("下一轮：蓝队"));
        QCOMPARE(button(scores, "xiayilunbtn")->accessibleName(), QStringLiteral("下一轮：蓝队"));
        // Focus starts on the next-round button.
        QVERIFY(button(scores, "xiayilunbtn")->hasFocus());
        QCOMPARE(button(scores, "jieshubtn")->text(), QStringLiteral("结束比赛"));
        // No tie-break is offered between rounds, so button() returns null.
        QVERIFY(!button(scores, "jiasaibtn"));
        verifyNothingClipped(scores);
        verifyAccessibleNames(scores);
    });
}

void TestMatchViews::scoreboard_afterTheLastRound_data()
{
    QTest::addColumn<QList<QList<int>>>("points");
    QTest::addColumn<bool>("tieBreakPlayed");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("winner");
    QTest::addColumn<QList<int>>("tieBreakTeams");
    QTest::addColumn<QStringList>("order"); // the names top to bottom
    // Blue's 3 + 1 = 4 beats red's 1 + 2 = 3, so blue is named and listed first.
    QTest::newRow("blue wins") << QList<QList<int>>{{1, 2}, {3, 1}} << false << "获胜：" << "蓝队" << QList<int>{}
                               << QStringList{"蓝队", "红队"};
    // Both teams total 4, so the heading shows a tie with no winner, and both teams are offered
    // the tie-break, listed in team order.
    QTest::newRow("a tie offers a tie-break") << QList<QList<int>>{{2, 2}, {3, 1}} << false << "平局" << ""
                                              << QList<int>{0, 1} << QStringList{"红队", "蓝队"};
    // Blue and green both reach 5, above red's 2, so only teams 1 and 2 go to the tie-break.
    QTest::newRow("three teams, two tied on top")
        << QList<QList<int>>{{1, 1}, {2, 3}, {4, 1}} << false << "平局" << "" << QList<int>{1, 2}
        << QStringList{"蓝队", "绿队", "红队"};
    // With the tie-break column red has 2 + 2 + 3 = 7 against blue's 3 + 1 + 1 = 5.
    QTest::newRow("the tie-break decides") << QList<QList<int>>{{2, 2, 3}, {3, 1, 1}} << true << "获胜：" << "红队"
                                           << QList<int>{} << QStringList{"红队", "蓝队"};
    // Both teams still total 5 after the tie-break, and no second tie-break is offered.
    QTest::newRow("still tied after the tie-break") << QList<QList<int>>{{2, 2, 1}, {3, 1, 1}} << true << "平局" << ""
                                                    << QList<int>{} << QStringList{"红队", "蓝队"};
}

void TestMatchViews::scoreboard_afterTheLastRound()
{
    QFETCH(QList<QList<int>>, points);
    QFETCH(bool, tieBreakPlayed);
    QFETCH(QString, heading);
    QFETCH(QString, winner);
    QFETCH(QList<int>, tieBreakTeams);
    QFETCH(QStringList, order);
    // Two rounds each and nextTeam -1: every row here is a final board.
    auto *window = new ScoreboardWindow(board(points, 2, -1, tieBreakPlayed));
    QSignalSpy tieBreak(window, &ScoreboardWindow::tieBreakChosen);
    whileShown(window, [&](ProgramWindow *shown) {
        auto *scores = static_cast<ScoreboardWindow *>(shown);
        QVERIFY(scores->isFinal());
        QCOMPARE(label(scores, "biaoti")->text(), heading);
        QLabel *winnerName = label(scores, "huoshengdui");
        QCOMPARE(winnerName->isVisible(), !winner.isEmpty());
        if (!winner.isEmpty()) {
            QCOMPARE(winnerName->text(), winner);
            // The title's accessible name joins the heading and the winner, so a screen reader
            // says the result in one go.
            QCOMPARE(label(scores, "biaoti")->accessibleName(), heading + winner);
            // Only red and blue win in these rows, so the winner's colour is one of theirs.
            QCOMPARE(winnerName->palette().color(QPalette::WindowText), winner == red.name ? red.colour : blue.colour);
        }
        QVERIFY(!button(scores, "xiayilunbtn"));
        QCOMPARE(scores->tieBreakTeams(), tieBreakTeams);
        QPushButton *tieBreakButton = button(scores, "jiasaibtn");
        QCOMPARE(tieBreakButton != nullptr, !tieBreakTeams.isEmpty());
        // The first choice has the focus: the tie-break where one is offered.
        QVERIFY((tieBreakButton ? tieBreakButton : button(scores, "jieshubtn"))->hasFocus());
        // The final standings, best first.
        QList<QLabel *> names;
        // Team labels are numbered from 1; sorting them by y gives the order on screen.
        for (int team = 1; team <= points.size(); ++team)
            names.append(label(scores, QStringLiteral("duiming%1").arg(team)));
        std::sort(names.begin(), names.end(), [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
        QStringList shownOrder;
        for (QLabel *name : names)
            shownOrder.append(name->text());
        QCOMPARE(shownOrder, order);
        if (tieBreakPlayed) {
            bool tieBreakColumn = false;
            for (QLabel *cell : scores->findChildren<QLabel *>())
                tieBreakColumn = tieBreakColumn || cell->text() == QStringLiteral("加赛");
            QVERIFY(tieBreakColumn);
        }
        verifyNothingClipped(scores);
        // PageDown takes the focused choice: the tie-break when one is offered, otherwise the end
        // of the match.
        click(scores, Qt::Key_PageDown);
    });
    // tieBreakChosen carries the indices of the tied teams.
    QCOMPARE(tieBreak.size(), tieBreakTeams.isEmpty() ? 0 : 1);
    if (!tieBreak.isEmpty())
        QCOMPARE(tieBreak.first().first().value<QList<int>>(), tieBreakTeams);
}

void TestMatchViews::scoreboard_keysAndClicks_data()
{
    QTest::addColumn<bool>("final");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("choice");
    QTest::newRow("PageDown: next round") << false << QStringList{"PageDown"} << "next";
    QTest::newRow("Return: next round") << false << QStringList{"Return"} << "next";
    QTest::newRow("Enter: next round") << false << QStringList{"Enter"} << "next";
    QTest::newRow("Right: next round") << false << QStringList{"Right"} << "next";
    QTest::newRow("held PageDown: next round once") << false << QStringList{"hold PageDown"} << "next";
    // PageUp and B move focus from the next round to 结束比赛, so PageDown then ends the match;
    // pressing PageUp twice comes back.
    QTest::newRow("PageUp then PageDown: end") << false << QStringList{"PageUp", "PageDown"} << "end";
    QTest::newRow("B then PageDown: end") << false << QStringList{"B", "PageDown"} << "end";
    QTest::newRow("PageUp twice comes back") << false << QStringList{"PageUp", "PageUp", "PageDown"} << "next";
    QTest::newRow("a click on the next round") << false << QStringList{"click xiayilunbtn"} << "next";
    QTest::newRow("a click on 结束比赛") << false << QStringList{"click jieshubtn"} << "end";
    // Esc closes the scoreboard without emitting any choice.
    QTest::newRow("Esc: no choice") << false << QStringList{"Escape"} << "";
    QTest::newRow("tie: PageDown plays the tie-break") << true << QStringList{"PageDown"} << "tie-break";
    QTest::newRow("tie: Up then Return ends") << true << QStringList{"Up", "Return"} << "end";
    QTest::newRow("tie: a click on the tie-break") << true << QStringList{"click jiasaibtn"} << "tie-break";
}

void TestMatchViews::scoreboard_keysAndClicks()
{
    QFETCH(bool, final);
    QFETCH(QStringList, steps);
    QFETCH(QString, choice);
    // A final board with both teams on 2 after one round each offers a tie-break; otherwise blue
    // still has a round to play.
    auto *window = new ScoreboardWindow(final ? board({{2}, {2}}, 1, -1) : board({{2}, {}}, 1, 1));
    QStringList chosen;
    connect(window, &ScoreboardWindow::nextRoundChosen, this, [&] { chosen << QStringLiteral("next"); });
    connect(window, &ScoreboardWindow::tieBreakChosen, this, [&] { chosen << QStringLiteral("tie-break"); });
    connect(window, &ScoreboardWindow::endMatchChosen, this, [&] { chosen << QStringLiteral("end"); });
    bool closed = false;
    whileShown(window, [&](ProgramWindow *scores) {
        QPointer<ProgramWindow> guard = scores;
        for (const QString &step : steps) {
            if (step.startsWith(QLatin1String("click ")))
                QTest::mouseClick(button(scores, step.mid(6)), Qt::LeftButton);
            else if (step.startsWith(QLatin1String("hold ")))
                hold(scores, keyNamed(step.mid(5)));
            else
                click(scores, keyNamed(step));
        }
        // Every choice, and Esc, closes the scoreboard; the test waits until it is hidden or
        // deleted.
        QTRY_VERIFY(!guard || !guard->isVisible());
        closed = true;
    });
    QVERIFY(closed);
    // Exactly one choice signal per row, or none for Esc.
    QCOMPARE(chosen, choice.isEmpty() ? QStringList{} : QStringList{choice});
}

// Esc held on the review closes it; the scoreboard that comes next only sees
// the key's repeats and stays.
void TestMatchViews::scoreboard_heldEscClosesOneWindowOnly()
{
    auto *review = new RoundReviewWindow({red, 1, scriptedRound(), false});
    bool boardStayed = false;
    whileShown(review, [&](ProgramWindow *shown) {
        // Escape is pressed and not released, so the key is still down when the scoreboard opens.
        press(shown, Qt::Key_Escape);
        QTRY_VERIFY(!shown->isVisible());
        auto *scores = new ScoreboardWindow(board({{2}, {}}, 1, 1));
        whileShown(scores, [&](ProgramWindow *next) {
            // Only marked repeats reach the scoreboard, followed by the release.
            for (int i = 0; i < 5; ++i)
                press(next, Qt::Key_Escape, true);
            release(next, Qt::Key_Escape);
            // Read before whileShown's own close, so it records whether the repeats closed the
            // board.
            boardStayed = next->isVisible();
        });
    });
    QVERIFY(boardStayed);
}

void TestMatchViews::fullScreen_readableFromTheBackOfTheRoom_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("teams");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<bool>("longNames");
    // Each layout is checked on both screens, at 1080 and at 2160 pixels tall.
    for (const char *screen : {"full-hd", "4k"}) {
        QTest::addRow("%s, get ready", screen) << screen << "get ready" << 2 << 3 << false;
        QTest::addRow("%s, get ready, a ten-character name", screen) << screen << "get ready" << 2 << 3 << true;
        QTest::addRow("%s, review of 40 words", screen) << screen << "review" << 2 << 3 << false;
        QTest::addRow("%s, scoreboard, 2 teams", screen) << screen << "scoreboard" << 2 << 3 << false;
        QTest::addRow("%s, final scoreboard, 2 teams", screen) << screen << "final" << 2 << 3 << false;
        QTest::addRow("%s, scoreboard, 8 teams, 10 rounds, long names", screen)
            << screen << "scoreboard" << 8 << 10 << true;
        QTest::addRow("%s, final scoreboard, 8 teams, 10 rounds", screen) << screen << "final" << 8 << 10 << true;
    }
}

void TestMatchViews::fullScreen_readableFromTheBackOfTheRoom()
{
    QFETCH(QString, screen);
    QFETCH(QString, kind);
    QFETCH(int, teams);
    QFETCH(int, rounds);
    QFETCH(bool, longNames);
    QScreen *projector = screenNamed(screen);
    // One twelfth of the screen height is the smallest letter size allowed: 90 pixels on the
    // full-HD screen and 180 on the 4K one.
    const int twelfth = projector->geometry().height() / 12;
    // Ten characters, the longest name the tables use.
    const QString longName = QStringLiteral("一二三四五六七八九十");

    if (kind == QLatin1String("get ready")) {
        // Inside the game's full-screen view.
        QWidget game;
        game.setScreen(projector);
        game.setGeometry(projector->geometry());
        // The game widget is put full screen on the chosen screen, as the game shows the view.
        game.setWindowState(Qt::WindowFullScreen);
        TeamBadge team = red;
        if (longNames)
            team.name = longName;
        auto *view = new GetReadyView({team, 1, {QStringLiteral("动物"), QStringLiteral("成语")}, {}}, &game);
        game.show();
        // QTRY_COMPARE waits for the full-screen geometry to arrive before anything is measured.
        QTRY_COMPARE(game.geometry(), projector->geometry());
        // Starting the count shows daoshu, whose size is checked next.
        view->start();
        QVERIFY(label(view, "duiming")->font().pixelSize() >= twelfth);
        QVERIFY(label(view, "daoshu")->font().pixelSize() >= twelfth);
        verifyNothingClipped(&game);
        return;
    }

    ProgramWindow *window = nullptr;
    if (kind == QLatin1String("review")) {
        RoundHistory words;
        for (int i = 0; i < 40; ++i)
            words.append({QStringLiteral("词语%1号").arg(i), i % 3 ? WordOutcome::Guessed : WordOutcome::Passed});
        auto *review = new RoundReviewWindow({red, 1, words, true});
        review->setFullScreenOn(projector);
        window = review;
    } else {
        QList<QList<int>> points;
        for (int team = 0; team < teams; ++team) {
            QList<int> played;
            // A final board has all rounds played; otherwise the last round is still to come and
            // team 0 plays next.
            for (int round = 0; round < (kind == QLatin1String("final") ? rounds : rounds - 1); ++round)
                played.append((team * 7 + round * 3) % 12 - (round == 1 ? 10 : 0));
            points.append(played);
        }
        ScoreboardInfo info = board(points, rounds, kind == QLatin1String("final") ? -1 : 0);
        if (longNames) {
            for (int team = 0; team < info.teams.size(); ++team)
                info.teams[team].team.name = longName.left(9) + QString::number(team);
        }
        auto *scores = new ScoreboardWindow(info);
        scores->setFullScreenOn(projector);
        window = scores;
    }
    whileShown(window, [&](ProgramWindow *shown) {
        // Waits until the window fills the screen, then checks that it is full screen on that
        // screen.
        QTRY_COMPARE(shown->geometry(), projector->geometry());
        QVERIFY(shown->isFullScreen());
        QCOMPARE(shown->screen(), projector);
        if (kind == QLatin1String("review")) {
            QVERIFY(label(shown, "duiming")->font().pixelSize() >= twelfth);
            QVERIFY(label(shown, "defen")->font().pixelSize() >= twelfth);
            // Every word in sight, large enough to read across the room.
            auto *list = shown->findChild<RecapGrid *>(QStringLiteral("huiguliebiao"));
            // Each row must be at least a fortieth of the screen height, 27 pixels on full HD and
            // 54 on 4K; the loop then requires all 40 rows inside the viewport without scrolling.
            QVERIFY(list->rowPixelSize() >= projector->geometry().height() / 40);
            for (int row = 0; row < list->count(); ++row)
                QVERIFY2(list->viewport()->rect().contains(list->visualItemRect(list->item(row))), qPrintable(QString::number(row)));
        } else {
            for (int team = 1; team <= teams; ++team) {
                const QLabel *name = label(shown, QStringLiteral("duiming%1").arg(team));
                const QLabel *total = label(shown, QStringLiteral("zongfen%1").arg(team));
                QVERIFY2(name->font().pixelSize() >= twelfth, qPrintable(QString::number(name->font().pixelSize())));
                QVERIFY(total->font().pixelSize() >= twelfth);
            }
            if (kind == QLatin1String("final"))
                QVERIFY(label(shown, "huoshengdui")->isHidden()
                        || label(shown, "huoshengdui")->font().pixelSize() >= twelfth);
            // The rows' letters, a font size tall about each row's middle,
            // stay clear of one another and of the buttons.
            QList<QRect> letters;
            for (int team = 1; team <= teams; ++team) {
                const QLabel *name = label(shown, QStringLiteral("duiming%1").arg(team));
                const int size = name->font().pixelSize();
                // Each band spans the full width, as tall as the name's font and centred on the
                // name: a 90-pixel font centred at y 300 covers 255 to 344.
                letters.append(QRect(0, name->geometry().center().y() - size / 2, shown->width(), size));
            }
            for (int i = 0; i < letters.size(); ++i) {
                for (int j = i + 1; j < letters.size(); ++j)
                    QVERIFY(!letters[i].intersects(letters[j]));
                for (QPushButton *choice : shown->findChildren<QPushButton *>())
                    QVERIFY(!letters[i].intersects(choice->geometry()));
            }
        }
        verifyNothingClipped(shown);
    });
}

QTEST_MAIN(TestMatchViews)
#include "tst_matchviews.moc"
