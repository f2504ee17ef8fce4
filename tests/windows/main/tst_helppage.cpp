/*
 * Checks two statements of the help page against the program. The statement is first read from the
 * page file and matched, and then the behaviour is driven through the manager or the game window.
 * The game state is created once for all tests, and after each test every top-level window must
 * have closed.
 */
#include "app/gamestate.h"
#include "game/gamewindow.h"
#include "game/resultwindow.h"
#include "platform/randomgenerator.h"
#include "platform/windows.h"
#include "tests/support/gamewindowcontrols.h"
#include "tests/support/managerwindow.h"
#include "tests/support/recordingsound.h"
#include "tests/support/standinclock.h"
#include "tests/support/tempwordbank.h"
#include "wordbank/wordbankwindow.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

// The text of the help page the house picture opens, without its markup.
QString helpPageText()
{
    QFile page(QStringLiteral(HELP_PAGE));
    if (!page.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", HELP_PAGE);
    QString text = QString::fromUtf8(page.readAll());
    // Style blocks are removed whole first, with the dot matching newlines, so that their rules do
    // not stay behind as text. Then every tag is removed, and simplified() collapses the
    // whitespace.
    text.remove(QRegularExpression(QStringLiteral("<style>.*</style>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return text.simplified();
}

// What the page says a button of the manager does: the cell beside its
// name in the table of buttons.
QString statementAbout(const QString &button)
{
    QFile page(QStringLiteral(HELP_PAGE));
    if (!page.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", HELP_PAGE);
    // The lazy group takes the cell right after the button's name, up to the first closing td. The
    // result is an empty string when no row matches.
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("<span class=\"btn\">%1</span></td><td>(.*?)</td>").arg(button))
              .match(QString::fromUtf8(page.readAll()));
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

// Every statement of the help page holds in the program: the ones checked
// here are those a player acts on.
class TestHelpPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { createGameState(); }
    void cleanupTestCase() { releaseGameState(); }
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void clearButton_emptiesTheTwoBoxesAndKeepsTheWords();
    void total_countsTheWordsAnsweredNotTheOneLeftOnScreen();
};

void TestHelpPage::clearButton_emptiesTheTwoBoxesAndKeepsTheWords()
{
    const QString said = statementAbout(QStringLiteral("清空"));
    QVERIFY2(said.contains(QStringLiteral("清空上面的“词语”和“字数”两个输入框"))
                 && said.contains(QStringLiteral("词库里的词语不会被删掉")),
             qPrintable(said));
    // The page must not also claim that the button deletes every word.
    QVERIFY(!helpPageText().contains(QStringLiteral("删掉全部词语")));

    forgetManagerState();
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    // The rows are taken before the manager runs, so the bank can be compared after it has closed.
    const QList<TempWordBank::Row> rows = bank.rows();
    QVERIFY(runManager([&](WordBankWindow *manager) {
        ciyu(manager)->setText(QStringLiteral("长颈鹿"));
        zishu(manager)->setText(QStringLiteral("3"));
        manager->findChild<QPushButton *>(QStringLiteral("按钮5"))->click();
        QVERIFY(ciyu(manager)->text().isEmpty());
        QVERIFY(zishu(manager)->text().isEmpty());
        // Two listed rows show that both words are still in the bank after the click.
        QCOMPARE(listedRows(manager).size(), 2);
    }));
    QCOMPARE(bank.rows(), rows);
}

void TestHelpPage::total_countsTheWordsAnsweredNotTheOneLeftOnScreen()
{
    QVERIFY(helpPageText().contains(
        QStringLiteral("总共（回答了多少个词，也就是点过 正确 或 跳过 的词；时间到时还留在屏幕上的那个词不算）")));

    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫"), QStringLiteral("长颈鹿")});
    // The test expects 61 manual ticks of a one-minute game to end it and bring up the results
    // window.
    gameState().gameminutes = 1;
    StandInClock clock;
    RandomGenerator generator;
    RecordingSound sound;
    QString total;
    qsizetype shown = 0;
    auto *window = new GameWindow(nullptr, clock, generator, sound);
    // Queued before loadModally, so it runs from the event loop while the window is shown.
    QTimer::singleShot(0, window, [&, window] {
        // The game timer is stopped, so only the manual ticks below advance the game.
        gameTimer(window)->stop();
        QTest::mouseClick(guessedButton(window), Qt::LeftButton);
        QTest::mouseClick(passedButton(window), Qt::LeftButton);
        // Two answers plus the word now on screen make three words in the history, while the total
        // must count only the two that were answered.
        shown = window->session().history().size();
        // Queued before the ticks, so that once the results window is open and modal, this reads
        // its total and closes it. It does nothing if no modal window is active.
        QTimer::singleShot(0, window, [&] {
            auto *results = qobject_cast<ResultWindow *>(QApplication::activeModalWidget());
            if (!results)
                return;
            total = results->findChild<QLabel *>(QStringLiteral("zonggong"))->text();
            results->close();
        });
        for (int tick = 0; tick < 61; ++tick)
            window->tick();
    });
    loadModally(window);
    QCOMPARE(shown, 3);
    QCOMPARE(total, QStringLiteral("总共2个词语"));
}

QTEST_MAIN(TestHelpPage)
#include "tst_helppage.moc"
