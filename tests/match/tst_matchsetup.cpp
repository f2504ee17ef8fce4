/*
 * Checks the match set-up window against a throwaway word bank, an INI settings file and a save
 * path, all new for each test, with messages caught by a recording shell. The tests cover the
 * defaults, where the round length comes from, the deck list, adding and removing teams, starts
 * that are refused, choices remembered for the next match, and offering an unfinished save or
 * setting aside a damaged one. They also cover the clicker keys and accessible names. Every test
 * opens the window through open(), which replaces any earlier window, and cleanup deletes it and
 * waits until no top-level widget is left.
 */
#include "app/gamestate.h"
#include "match/matchsave.h"
#include "match/matchsetupwindow.h"
#include "tests/support/recordingshell.h"
#include "tests/support/tempwordbank.h"
#include "tests/support/uikeys.h"
#include "tests/support/writefile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Walks the name edits duiming1 up to duiming{teams::most} and keeps only the ones not hidden, in
// order, so the list matches the teams the window currently shows.
QStringList teamNames(QWidget *window)
{
    QStringList names;
    for (int i = 1; i <= teams::most; ++i) {
        auto *edit = control<QLineEdit>(window, QStringLiteral("duiming%1").arg(i));
        if (!edit->isHidden())
            names.append(edit->text());
    }
    return names;
}

// Creates the deck tables, then links two words to deck 1 (水果) and one to deck 2 (动物). The deck
// test expects these as 水果（2） and 动物（1）. Only difficulties 1 and 3 get rows.
void addDecks(const TempWordBank &bank)
{
    for (const QString &statement : deckschema::createStatements())
        bank.exec(statement);
    bank.exec(QStringLiteral("insert into fenlei (ID, 名称) values (1, '水果'), (2, '动物')"));
    bank.exec(QStringLiteral("insert into fenleiciyu values (1, 1), (1, 2), (2, 3)"));
    bank.exec(QStringLiteral("insert into nandu values (1, '易'), (3, '难')"));
}

} // namespace

class TestMatchSetup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { createGameState(); }
    void cleanupTestCase() { releaseGameState(); }
    void init();
    void cleanup();

    void defaults_twoTeamsThreeRoundsEveryWord();
    void roundLength_startsAtTheMainWindowsChoice();
    void decks_areListedWithTheirCountsAllChecked();
    void teams_addUpToEightAndRemoveDownToTwo();
    void start_refusesWhatCannotBePlayed_data();
    void start_refusesWhatCannotBePlayed();
    void start_remembersTheChoicesForTheNextMatch();
    void continue_isOfferedForAnUnfinishedMatch();
    void newMatch_overAnUnfinishedOneAsksFirst();
    void damagedSave_isNamedAndSetAside();
    void clicker_startsOrContinuesFromTheButtons();
    void everyControl_hasAnAccessibleName();

private:
    // With nullopt the window gets no round length from the caller;
    // roundLength_startsAtTheMainWindowsChoice shows it then falls back to the remembered
    // match/minutes value.
    MatchSetupWindow *open(std::optional<qint32> minutes = std::nullopt);

    std::unique_ptr<TempWordBank> m_bank;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<RecordingShell> m_shell;
    QString m_savePath;
    // A QPointer becomes null once its window is destroyed, so deleting it again in open() or
    // cleanup does nothing in that case.
    QPointer<MatchSetupWindow> m_window;
};

// A fresh folder means the settings file and save path start empty for each test.
// start_refusesWhatCannotBePlayed relies on this when it expects no keys at all.
void TestMatchSetup::init()
{
    m_bank = std::make_unique<TempWordBank>(QStringList{"苹果", "香蕉", "老虎", "跑步"});
    m_folder = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<QSettings>(m_folder->filePath(QStringLiteral("caici.ini")), QSettings::IniFormat);
    m_shell = std::make_unique<RecordingShell>();
    m_savePath = m_folder->filePath(QStringLiteral("match.json"));
}

// The window is deleted first, while the settings object it was given is still alive. Then the
// test waits for every top-level widget to go. The folder is kept until the next init replaces it.
void TestMatchSetup::cleanup()
{
    delete m_window;
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    m_settings.reset();
    m_shell.reset();
    m_bank.reset();
}

// Only one set-up window exists at a time. created() runs on the new window before any test reads
// its controls.
MatchSetupWindow *TestMatchSetup::open(std::optional<qint32> minutes)
{
    delete m_window;
    m_window = new MatchSetupWindow(nullptr, *m_settings, minutes, m_savePath);
    m_window->created();
    return m_window;
}

void TestMatchSetup::defaults_twoTeamsThreeRoundsEveryWord()
{
    MatchSetupWindow *window = open();
    QCOMPARE(window->windowTitle(), QStringLiteral("组队比赛"));
    QCOMPARE(teamNames(window), (QStringList{"红队", "蓝队"}));
    QCOMPARE(control<QSpinBox>(window, "meilunshijian")->value(), 2);
    QCOMPARE(control<QSpinBox>(window, "meiduilunshu")->value(), 3);
    QVERIFY(!control<QCheckBox>(window, "tiaoguokoufen")->isChecked());
    auto *difficulty = control<QComboBox>(window, "nandu");
    QCOMPARE(difficulty->currentText(), QStringLiteral("全部"));
    QStringList items;
    for (int i = 0; i < difficulty->count(); ++i)
        items.append(difficulty->itemText(i));
    QCOMPARE(items, (QStringList{"全部", "易", "中", "难"}));
    // A bank without decks offers every word, and nothing else.
    auto *decks = control<QListWidget>(window, "cizuliebiao");
    QCOMPARE(decks->count(), 1);
    QCOMPARE(decks->item(0)->text(), QStringLiteral("全部"));
    // The lone 全部 row is checked and cannot be unchecked by the user, so a bank without decks can
    // never reach "no deck checked".
    QCOMPARE(decks->item(0)->checkState(), Qt::Checked);
    QVERIFY(!(decks->item(0)->flags() & Qt::ItemIsUserCheckable));
    QVERIFY(control<QPushButton>(window, "jixubisaibtn")->isHidden());
    // The team names are drawn in their colours.
    QCOMPARE(control<QLineEdit>(window, "duiming1")->palette().color(QPalette::Text), QColor(0xc6, 0x28, 0x28));
    QCOMPARE(window->currentSettings(), MatchSettings());
}

void TestMatchSetup::roundLength_startsAtTheMainWindowsChoice()
{
    m_settings->setValue(QStringLiteral("match/minutes"), 4);
    // The caller's 7 overrides the stored 4. With no argument, the stored 4 is used.
    QCOMPARE(control<QSpinBox>(open(7), "meilunshijian")->value(), 7);
    QCOMPARE(control<QSpinBox>(open(), "meilunshijian")->value(), 4);
}

void TestMatchSetup::decks_areListedWithTheirCountsAllChecked()
{
    addDecks(*m_bank);
    MatchSetupWindow *window = open();
    auto *decks = control<QListWidget>(window, "cizuliebiao");
    QCOMPARE(decks->count(), 2);
    QCOMPARE(decks->item(0)->text(), QStringLiteral("水果（2）"));
    QCOMPARE(decks->item(1)->text(), QStringLiteral("动物（1）"));
    QCOMPARE(decks->item(0)->checkState(), Qt::Checked);
    QCOMPARE(decks->item(1)->checkState(), Qt::Checked);
    // All checked draws from the whole bank; one unchecked narrows it.
    QVERIFY(window->currentSettings().decks.isEmpty());
    decks->item(1)->setCheckState(Qt::Unchecked);
    QCOMPARE(window->currentSettings().decks, (QList<MatchDeck>{{1, "水果"}}));
    QCOMPARE(window->currentSettings().decksText(), QStringLiteral("水果"));
}

void TestMatchSetup::teams_addUpToEightAndRemoveDownToTwo()
{
    MatchSetupWindow *window = open();
    auto *add = control<QPushButton>(window, "tianjiaduiwubtn");
    QVERIFY(!control<QToolButton>(window, "shanchudui1btn")->isEnabled());
    // Two default teams plus six clicks gives eight, which is teams::most. A click after that
    // leaves the count unchanged because the button is disabled.
    for (int i = 0; i < 6; ++i)
        add->click();
    QCOMPARE(teamNames(window), (QStringList{"红队", "蓝队", "绿队", "黄队", "紫队", "橙队", "青队", "粉队"}));
    QVERIFY(!add->isEnabled());
    add->click();
    QCOMPARE(teamNames(window).size(), teams::most);
    // Removing the second team moves the others up, each with its colour.
    auto *remove2 = control<QToolButton>(window, "shanchudui2btn");
    QVERIFY(remove2->isEnabled());
    QCOMPARE(remove2->accessibleName(), QStringLiteral("删除蓝队"));
    remove2->click();
    QCOMPARE(teamNames(window), (QStringList{"红队", "绿队", "黄队", "紫队", "橙队", "青队", "粉队"}));
    QCOMPARE(window->currentSettings().teams.at(1), teams::defaultTeam(2));
    // Always removing the first team: 7 teams minus 5 removals leaves 青队 and 粉队 at teams::fewest,
    // where removing is disabled again.
    while (teamNames(window).size() > teams::fewest)
        control<QToolButton>(window, "shanchudui1btn")->click();
    QCOMPARE(teamNames(window), (QStringList{"青队", "粉队"}));
    QVERIFY(!control<QToolButton>(window, "shanchudui1btn")->isEnabled());
    QVERIFY(add->isEnabled());
    // A team added now takes the first free default name.
    add->click();
    QCOMPARE(teamNames(window), (QStringList{"青队", "粉队", "红队"}));
}

void TestMatchSetup::start_refusesWhatCannotBePlayed_data()
{
    // Each row changes one control away from a valid start. For cizuliebiao the value "none" is
    // not used; every deck is unchecked instead.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("an empty name") << "duiming2" << "" << "队名不能为空。";
    QTest::newRow("a name of eleven") << "duiming1" << "一二三四五六七八九十一" << "队名“一二三四五六七八九十一”太长：最多10个字。";
    QTest::newRow("the same name twice") << "duiming2" << "红队" << "队名“红队”重复了：每队的名字要不一样。";
    QTest::newRow("no deck checked") << "cizuliebiao" << "none" << "请至少选一个词组。";
    QTest::newRow("a deck without hard words") << "nandu" << "难" << "所选的词组和难度中没有词语，请换一个选择。";
}

void TestMatchSetup::start_refusesWhatCannotBePlayed()
{
    // The fetched QString is named control and hides the helper function of the same name. That is
    // why the helper is called as ::control below.
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(QString, message);
    addDecks(*m_bank);
    MatchSetupWindow *window = open();
    auto *decks = ::control<QListWidget>(window, "cizuliebiao");
    if (control == QStringLiteral("cizuliebiao")) {
        for (int i = 0; i < decks->count(); ++i)
            decks->item(i)->setCheckState(Qt::Unchecked);
    } else if (control == QStringLiteral("nandu")) {
        decks->item(1)->setCheckState(Qt::Unchecked); // 水果 alone: no hard word
        ::control<QComboBox>(window, control)->setCurrentText(value);
    } else {
        ::control<QLineEdit>(window, control)->setText(value);
    }
    ::control<QPushButton>(window, "kaishibisaibtn")->click();
    // Exactly one message is expected per refusal, so the checks must stop at the first problem
    // they find.
    QCOMPARE(m_shell->messages.size(), 1);
    QCOMPARE(m_shell->messages.first().text, message);
    QCOMPARE(m_shell->messages.first().caption, QStringLiteral("提示"));
    QVERIFY(!window->chosenMatch());
    QVERIFY(!window->destroyRequested());
    QVERIFY(m_settings->allKeys().isEmpty()); // nothing remembered of a refused start
}

void TestMatchSetup::start_remembersTheChoicesForTheNextMatch()
{
    addDecks(*m_bank);
    MatchSetupWindow *window = open();
    // One add click makes three teams. The first team keeps its default colour 0xc62828 when only
    // its name changes.
    control<QPushButton>(window, "tianjiaduiwubtn")->click();
    control<QLineEdit>(window, "duiming1")->setText(QStringLiteral("老师队"));
    control<QSpinBox>(window, "meilunshijian")->setValue(5);
    control<QSpinBox>(window, "meiduilunshu")->setValue(1);
    control<QComboBox>(window, "nandu")->setCurrentText(QStringLiteral("易"));
    control<QCheckBox>(window, "tiaoguokoufen")->setChecked(true);
    control<QListWidget>(window, "cizuliebiao")->item(1)->setCheckState(Qt::Unchecked);
    // The settings are taken before the click, so the comparison after it shows that starting
    // keeps them exactly as shown.
    const MatchSettings chosen = window->currentSettings();
    QSignalSpy spy(window, &MatchSetupWindow::matchChosen);
    control<QPushButton>(window, "kaishibisaibtn")->click();
    QVERIFY(m_shell->messages.isEmpty());
    QCOMPARE(spy.size(), 1);
    QVERIFY(window->destroyRequested());
    QCOMPARE(window->chosenMatch()->settings(), chosen);
    QCOMPARE(chosen.teams.at(0), (Team{"老师队", 0xc62828}));
    QCOMPARE(chosen.teams.size(), 3);
    QCOMPARE(chosen.difficulty, Difficulty::Easy);
    QVERIFY(chosen.skipPenalty);
    QCOMPARE(chosen.decks, (QList<MatchDeck>{{1, "水果"}}));

    // The next set-up starts where this one left off.
    QCOMPARE(open()->currentSettings(), chosen);
}

void TestMatchSetup::continue_isOfferedForAnUnfinishedMatch()
{
    MatchSettings settings;
    settings.teams = {{"甲", 0xc62828}, {"乙", 0x1565c0}};
    Match saved(settings);
    // One committed round is enough for the save to count as unfinished. The label below reports
    // that count and the team names.
    saved.commitRound({{"苹果", WordOutcome::Guessed}});
    QVERIFY(matchsave::save(saved, m_savePath));
    MatchSetupWindow *window = open();
    auto *continueButton = control<QPushButton>(window, "jixubisaibtn");
    QVERIFY(!continueButton->isHidden());
    QCOMPARE(continueButton->text(), QStringLiteral("继续上次的比赛"));
    QCOMPARE(control<QLabel>(window, "cunpantishi")->text(), QStringLiteral("上次的比赛（甲、乙）已赛1轮，还没有结束。"));
    continueButton->click();
    QCOMPARE(window->chosenMatch()->record(), saved.record());
    QVERIFY(window->destroyRequested());

    // A finished match is not offered.
    saved.end();
    // Once ended and saved again, the same match no longer brings up the continue button.
    QVERIFY(matchsave::save(saved, m_savePath));
    QVERIFY(control<QPushButton>(open(), "jixubisaibtn")->isHidden());
}

void TestMatchSetup::newMatch_overAnUnfinishedOneAsksFirst()
{
    Match saved;
    saved.commitRound({{"苹果", WordOutcome::Guessed}});
    QVERIFY(matchsave::save(saved, m_savePath));
    MatchSetupWindow *window = open();
    // Cancel at the OkCancel question leaves no chosen match. Ok then starts a new match with no
    // rounds rather than the saved one.
    m_shell->answerNext(Shell::Cancel);
    control<QPushButton>(window, "kaishibisaibtn")->click();
    QCOMPARE(m_shell->messages.size(), 1);
    QVERIFY(m_shell->messages.first().flags & Shell::OkCancel);
    QVERIFY(!window->chosenMatch());
    m_shell->answerNext(Shell::Ok);
    control<QPushButton>(window, "kaishibisaibtn")->click();
    QVERIFY(window->chosenMatch());
    QVERIFY(window->chosenMatch()->rounds().isEmpty());
}

void TestMatchSetup::damagedSave_isNamedAndSetAside()
{
    // The JSON is cut off, so it cannot be read. Opening the window reports the path in native
    // separators and moves the file aside to path + ".damaged".
    writeFile(*m_folder, QStringLiteral("match.json"), "{\"format\":\"caici-match\",");
    MatchSetupWindow *window = open();
    QCOMPARE(m_shell->messages.size(), 1);
    QVERIFY2(m_shell->messages.first().text.contains(QDir::toNativeSeparators(m_savePath)),
             qPrintable(m_shell->messages.first().text));
    QVERIFY(!QFile::exists(m_savePath));
    QVERIFY(QFile::exists(m_savePath + QStringLiteral(".damaged")));
    // A new match can still be started.
    QVERIFY(control<QPushButton>(window, "jixubisaibtn")->isHidden());
    control<QPushButton>(window, "kaishibisaibtn")->click();
    QVERIFY(window->chosenMatch());
}

void TestMatchSetup::clicker_startsOrContinuesFromTheButtons()
{
    Match saved;
    // Even an empty committed round leaves a saved, unfinished match, which is enough to show the
    // continue button for the key test.
    saved.commitRound({});
    QVERIFY(matchsave::save(saved, m_savePath));
    MatchSetupWindow *window = open();
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *continueButton = control<QPushButton>(window, "jixubisaibtn");
    auto *startButton = control<QPushButton>(window, "kaishibisaibtn");
    continueButton->setFocus();
    // PageUp and B go from button to button; held, they move once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    QCOMPARE(QApplication::focusWidget(), startButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
    QCOMPARE(QApplication::focusWidget(), continueButton);
    // The final true marks the press as auto-repeat. A held B must not move the focus a second
    // time.
    QTest::simulateEvent(continueButton, true, Qt::Key_B, Qt::NoModifier, QString(), true);
    QCOMPARE(QApplication::focusWidget(), continueButton);
    // PageDown presses the one with the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    // PageDown on the focused continue button loads the saved match rather than starting a new
    // one.
    QCOMPARE(window->chosenMatch()->record(), saved.record());
}

void TestMatchSetup::everyControl_hasAnAccessibleName()
{
    MatchSetupWindow *window = open();
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Only widgets that take Tab focus, are not hidden and have a parent are checked. Children
        // of spin boxes and combo boxes are skipped because they are the inner parts of controls
        // checked on their own.
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->isHidden() && widget->parentWidget()
            && !qobject_cast<QAbstractSpinBox *>(widget->parentWidget())
            && !qobject_cast<QComboBox *>(widget->parentWidget())) {
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
    }
}

QTEST_MAIN(TestMatchSetup)
#include "tst_matchsetup.moc"
