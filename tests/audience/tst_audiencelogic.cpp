/*
 * Checks the logic of the audience view without any window. The mode list and its texts come
 * first, then the mode remembered in an INI file and the mode F7 would show. Next come which
 * screen counts as a second one and which screen the view takes, and the countdown, character,
 * flash and score texts. Last, an AudienceFeed follows a GameSession driven by hand through its
 * ticks and answers, with a StandInClock as the only time source. initTestCase creates the shared
 * game state once. init resets the game length, the generator and the clock so every function
 * starts from the same point.
 */
#include "app/gamestate.h"
#include "audience/audiencefeed.h"
#include "audience/audiencemode.h"
#include "audience/audiencescreens.h"
#include "game/gamesession.h"
#include "platform/randomgenerator.h"
#include "tests/support/standinclock.h"
#include "tests/support/tempwordbank.h"
#include "wordbank/wordbankconnection.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using Screens = QList<ScreenArea>;
using Index = std::optional<qsizetype>;

Q_DECLARE_METATYPE(AudienceMode)
Q_DECLARE_METATYPE(Index)

namespace {

// One game on its own connection.
struct Game
{
    // The session is built with a reference to the connection, the shared game state, the clock
    // and the generator.
    Game(const Clock &clock, RandomGenerator &generator)
        : session(connection, gameState(), clock, generator)
    {
    }
    // Declared before the session, so the connection exists when the session's initialiser
    // receives it; reordering these two members would hand the session a connection not yet
    // constructed.
    WordBankConnection connection{nullptr};
    GameSession session;
};

// The desktop defaults to 0, so screens built without one all share a desktop and are compared
// only by their rectangles.
ScreenArea area(int x, int y, int width, int height, int desktop = 0)
{
    return {QRect(x, y, width, height), desktop};
}

} // namespace

class TestAudienceLogic : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { createGameState(); }
    void cleanupTestCase() { releaseGameState(); }
    void init();

    void modes_readAsTheChoiceNamesThem();
    void memory_modeAtTheStartAndModeToShow_data();
    void memory_modeAtTheStartAndModeToShow();
    void memory_switchedOffKeepsTheModeLastShown();
    void screens_secondScreenAvailable_data();
    void screens_secondScreenAvailable();
    void screens_audienceScreenIsNeverTheGames_data();
    void screens_audienceScreenIsNeverTheGames();
    void texts_countdownCharactersAnswerScore_data();
    void texts_countdownCharactersAnswerScore();
    void hiddenWord_followsTheGameWithoutTheWord();
    void shownWord_asTheFullScreenViewShowsIt();
    void flash_lastsOneSecondOfTheClock();
    void timeUp_putsTheResultsOnTheBoard();
    void match_teamAndBoards();

private:
    StandInClock clock;
    RandomGenerator generator;
};

// A one-minute game starts its countdown at 1:00. A fresh generator makes the word order the same
// in every function, and the clock always starts from the same tick.
void TestAudienceLogic::init()
{
    gameState().gameminutes = 1;
    generator = RandomGenerator();
    clock.tick = 7000;
}

void TestAudienceLogic::modes_readAsTheChoiceNamesThem()
{
    // The order here is the order of the set-up's choices. otherShownMode swaps the two shown
    // modes and maps Off to HideWord.
    QCOMPARE(audienceModes(), (QList<AudienceMode>{AudienceMode::Off, AudienceMode::ShowWord, AudienceMode::HideWord}));
    QCOMPARE(audienceModeText(AudienceMode::Off), QStringLiteral("关闭"));
    QCOMPARE(audienceModeText(AudienceMode::ShowWord), QStringLiteral("显示词语"));
    QCOMPARE(audienceModeText(AudienceMode::HideWord), QStringLiteral("隐藏词语"));
    QCOMPARE(otherShownMode(AudienceMode::HideWord), AudienceMode::ShowWord);
    QCOMPARE(otherShownMode(AudienceMode::ShowWord), AudienceMode::HideWord);
    QCOMPARE(otherShownMode(AudienceMode::Off), AudienceMode::HideWord);
}

// mode and shownMode are written under audience/mode and audience/shownMode, and an invalid
// QVariant means the key is never written. remembered is what the program starts in and toShow is
// what F7 would bring up. Unknown text, a number or an Off shown mode all fall back to Off and
// HideWord.
void TestAudienceLogic::memory_modeAtTheStartAndModeToShow_data()
{
    QTest::addColumn<QVariant>("mode");
    QTest::addColumn<QVariant>("shownMode");
    QTest::addColumn<AudienceMode>("remembered");
    QTest::addColumn<AudienceMode>("toShow");
    const QVariant none;
    QTest::newRow("nothing remembered") << none << none << AudienceMode::Off << AudienceMode::HideWord;
    QTest::newRow("hidden word") << QVariant("hide-word") << QVariant("hide-word") << AudienceMode::HideWord
                                 << AudienceMode::HideWord;
    QTest::newRow("shown word") << QVariant("show-word") << QVariant("show-word") << AudienceMode::ShowWord
                                << AudienceMode::ShowWord;
    QTest::newRow("off after the shown word") << QVariant("off") << QVariant("show-word") << AudienceMode::Off
                                              << AudienceMode::ShowWord;
    QTest::newRow("off, nothing shown before") << QVariant("off") << none << AudienceMode::Off
                                               << AudienceMode::HideWord;
    QTest::newRow("an unknown mode") << QVariant("loud") << QVariant("loud") << AudienceMode::Off
                                     << AudienceMode::HideWord;
    // Both keys hold integers rather than mode names. The result is the same as for nothing
    // remembered.
    QTest::newRow("a number") << QVariant(2) << QVariant(1) << AudienceMode::Off << AudienceMode::HideWord;
    QTest::newRow("shown mode off") << QVariant("off") << QVariant("off") << AudienceMode::Off
                                    << AudienceMode::HideWord;
}

void TestAudienceLogic::memory_modeAtTheStartAndModeToShow()
{
    QFETCH(QVariant, mode);
    QFETCH(QVariant, shownMode);
    QFETCH(AudienceMode, remembered);
    QFETCH(AudienceMode, toShow);
    QTemporaryDir folder;
    // The settings live in a temporary folder, so each row starts from an empty file and leaves
    // nothing behind.
    QSettings settings(folder.filePath(QStringLiteral("caici.ini")), QSettings::IniFormat);
    // Only valid variants are stored, so rows using none leave the key out entirely rather than
    // storing an empty value.
    if (mode.isValid())
        settings.setValue(QStringLiteral("audience/mode"), mode);
    if (shownMode.isValid())
        settings.setValue(QStringLiteral("audience/shownMode"), shownMode);
    QCOMPARE(rememberedAudienceMode(settings), remembered);
    QCOMPARE(audienceModeToShow(settings), toShow);
}

// F7 switches the view off and on again in the mode it had; the set-up's 关闭
// does the same.
void TestAudienceLogic::memory_switchedOffKeepsTheModeLastShown()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("caici.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        rememberAudienceMode(settings, AudienceMode::ShowWord);
        rememberAudienceMode(settings, AudienceMode::Off);
    }
    QSettings settings(path, QSettings::IniFormat);
    QCOMPARE(rememberedAudienceMode(settings), AudienceMode::Off);
    // Off is what is remembered, yet the mode last shown, ShowWord, is still what switching on
    // again would give.
    QCOMPARE(audienceModeToShow(settings), AudienceMode::ShowWord);
    rememberAudienceMode(settings, AudienceMode::HideWord);
    QCOMPARE(rememberedAudienceMode(settings), AudienceMode::HideWord);
    rememberAudienceMode(settings, AudienceMode::Off);
    QCOMPARE(audienceModeToShow(settings), AudienceMode::HideWord);
}

// A second screen counts only if it is separate from the first. Two screens at the same top-left
// count as mirrored even at different sizes, unless they are on different desktops. A screen of
// zero size never counts. Three screens with one mirrored pair still leave one separate screen.
void TestAudienceLogic::screens_secondScreenAvailable_data()
{
    QTest::addColumn<Screens>("screens");
    QTest::addColumn<bool>("available");
    QTest::newRow("no screen") << Screens{} << false;
    QTest::newRow("one screen") << Screens{area(0, 0, 1920, 1080)} << false;
    QTest::newRow("a projector right of the laptop") << Screens{area(0, 0, 1920, 1080), area(1920, 0, 1280, 800)}
                                                     << true;
    QTest::newRow("a projector above the laptop") << Screens{area(0, 800, 1280, 800), area(0, 0, 1280, 800)} << true;
    QTest::newRow("mirrored, the same size") << Screens{area(0, 0, 1280, 800), area(0, 0, 1280, 800)} << false;
    QTest::newRow("mirrored, another size") << Screens{area(0, 0, 1920, 1080), area(0, 0, 1024, 768)} << false;
    QTest::newRow("two desktops of their own") << Screens{area(0, 0, 1280, 800, 0), area(0, 0, 1280, 800, 1)}
                                               << true;
    QTest::newRow("a screen of no size") << Screens{area(0, 0, 1280, 800), area(1280, 0, 0, 0)} << false;
    QTest::newRow("two mirrored and a third") << Screens{area(0, 0, 1280, 800), area(0, 0, 1280, 800),
                                                         area(1280, 0, 1280, 800)}
                                              << true;
}

void TestAudienceLogic::screens_secondScreenAvailable()
{
    QFETCH(Screens, screens);
    QFETCH(bool, available);
    QCOMPARE(secondScreenAvailable(screens), available);
}

// game is the game's screen index, current the screen the view now stands on, and chosen the
// expected result, with none meaning no view. The chosen screen is never the game's. An unknown
// game screen avoids index 0, the primary. Among several candidates the largest wins, 3840x2160 at
// index 2 in "three". A current screen that is still allowed is kept, and equal sizes give the
// lower index.
void TestAudienceLogic::screens_audienceScreenIsNeverTheGames_data()
{
    QTest::addColumn<Screens>("screens");
    QTest::addColumn<Index>("game");
    QTest::addColumn<Index>("current");
    QTest::addColumn<Index>("chosen");
    const Screens laptopAndProjector{area(0, 0, 1920, 1080), area(1920, 0, 1280, 800)};
    const Screens three{area(0, 0, 1280, 800), area(1280, 0, 1920, 1080), area(3200, 0, 3840, 2160)};
    const Index none;
    QTest::newRow("game on the laptop") << laptopAndProjector << Index(0) << none << Index(1);
    QTest::newRow("game on the projector") << laptopAndProjector << Index(1) << none << Index(0);
    QTest::newRow("game's screen unknown: not the primary") << laptopAndProjector << none << none << Index(1);
    QTest::newRow("one screen") << Screens{area(0, 0, 1280, 800)} << Index(0) << none << none;
    QTest::newRow("mirrored") << Screens{area(0, 0, 1280, 800), area(0, 0, 1024, 768)} << Index(0) << none << none;
    QTest::newRow("three: the largest") << three << Index(0) << none << Index(2);
    QTest::newRow("three: stays where it stands") << three << Index(0) << Index(1) << Index(1);
    QTest::newRow("three: leaves the game's screen") << three << Index(2) << Index(2) << Index(1);
    QTest::newRow("equal screens: the first") << Screens{area(0, 0, 800, 600), area(800, 0, 1280, 800),
                                                         area(2080, 0, 1280, 800)}
                                              << Index(0) << none << Index(1);
    // Index 2 with only two screens names a screen that no longer exists, so no screen is chosen
    // at all.
    QTest::newRow("game's screen gone") << laptopAndProjector << Index(2) << none << none;
    QTest::newRow("another desktop at the same place") << Screens{area(0, 0, 1280, 800, 0), area(0, 0, 1280, 800, 1)}
                                                       << Index(0) << none << Index(1);
}

void TestAudienceLogic::screens_audienceScreenIsNeverTheGames()
{
    QFETCH(Screens, screens);
    QFETCH(Index, game);
    QFETCH(Index, current);
    QFETCH(Index, chosen);
    QCOMPARE(audienceScreenIndex(screens, game, current), chosen);
}

// minutesAndSeconds clamps a negative value to 0:00. 65 seconds gives 1 minute and 5 seconds, with
// the seconds padded to two digits. characterCountText counts characters, not UTF-16 units: "𠮷野家"
// is four units, because 𠮷 is a surrogate pair, but three characters.
void TestAudienceLogic::texts_countdownCharactersAnswerScore_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ten minutes") << minutesAndSeconds(600) << "10:00";
    QTest::newRow("a minute and five seconds") << minutesAndSeconds(65) << "1:05";
    QTest::newRow("nine seconds") << minutesAndSeconds(9) << "0:09";
    QTest::newRow("none left") << minutesAndSeconds(0) << "0:00";
    QTest::newRow("below none") << minutesAndSeconds(-3) << "0:00";
    QTest::newRow("two characters") << characterCountText(QStringLiteral("苹果")) << QStringLiteral("2个字");
    QTest::newRow("a surrogate pair is one") << characterCountText(QStringLiteral("𠮷野家")) << QStringLiteral("3个字");
    QTest::newRow("guessed") << answerFlashText(QStringLiteral("苹果"), WordOutcome::Guessed)
                             << QStringLiteral("✓ 苹果");
    QTest::newRow("passed") << answerFlashText(QStringLiteral("苹果"), WordOutcome::Passed) << QStringLiteral("✗ 苹果");
    QTest::newRow("score") << scoreText(12) << QStringLiteral("12分");
}

void TestAudienceLogic::texts_countdownCharactersAnswerScore()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestAudienceLogic::hiddenWord_followsTheGameWithoutTheWord()
{
    TempWordBank bank({QStringLiteral("长颈鹿")});
    Game game(clock, generator);
    AudienceFeed feed(clock);
    feed.setMode(AudienceMode::HideWord);
    feed.follow(&game.session);
    QSignalSpy changed(&feed, &AudienceFeed::changed);
    QVERIFY(game.session.start());
    // Starting the session must signal the feed at least twice.
    QVERIFY(changed.size() >= 2);

    AudienceScene expected;
    // In HideWord the main line is the countdown, and the line below it is the word's length, 3个字
    // for the three characters of 长颈鹿.
    expected.main = QStringLiteral("1:00");
    expected.characters = QStringLiteral("3个字");
    QCOMPARE(feed.scene(), expected);
    game.session.tick();
    expected.main = QStringLiteral("0:59");
    QCOMPARE(feed.scene(), expected);
    // 48 ticks from 0:59 leave 11 seconds, still above the ten-second mark, so mainUrgent stays
    // false.
    for (int tick = 0; tick < 48; ++tick)
        game.session.tick();
    expected.main = QStringLiteral("0:11");
    QCOMPARE(feed.scene(), expected);

    game.session.pause();
    expected.main = QStringLiteral("暂停");
    QCOMPARE(feed.scene(), expected);
    game.session.resume();
    // Two ticks after resuming take 0:11 to 0:09, the first value under ten seconds.
    for (int tick = 0; tick < 2; ++tick)
        game.session.tick();
    expected.main = QStringLiteral("0:09");
    // Red for the last ten seconds, from the tick that shows them in the game.
    expected.mainUrgent = true;
    QCOMPARE(feed.scene(), expected);
    QVERIFY(game.session.countdownVisible());
    for (int tick = 0; tick < 5; ++tick)
        game.session.tick();
    expected.main = QStringLiteral("0:04");
    QCOMPARE(feed.scene(), expected);
    // texts() gathers every string of the scene. None may contain the word, whatever state the
    // game reached.
    for (const QString &text : feed.scene().texts())
        QVERIFY(!text.contains(QStringLiteral("长颈鹿")));
}

void TestAudienceLogic::shownWord_asTheFullScreenViewShowsIt()
{
    TempWordBank bank({QStringLiteral("长颈鹿")});
    Game game(clock, generator);
    AudienceFeed feed(clock);
    feed.setMode(AudienceMode::ShowWord);
    feed.follow(&game.session);
    QVERIFY(game.session.start());
    AudienceScene expected;
    // In ShowWord the main line is the word itself, with no countdown and no character count.
    expected.main = QStringLiteral("长颈鹿");
    QCOMPARE(feed.scene(), expected);
    // The countdown shows for its last ten seconds, as the game's does.
    for (int tick = 0; tick < 50; ++tick)
        game.session.tick();
    QCOMPARE(feed.scene(), expected);
    // After 50 ticks, 10 seconds remain and the countdown is still empty. The 51st tick leaves 9
    // and shows it.
    game.session.tick();
    expected.countdown = QStringLiteral("9");
    QCOMPARE(feed.scene(), expected);
    game.session.pause();
    expected.main = QStringLiteral("暂停");
    QCOMPARE(feed.scene(), expected);
    // Answers flash only where the word is hidden.
    game.session.resume();
    // With a one-word bank, the word after the answer is the same word again. No flash is expected
    // here, because flashes belong to HideWord.
    QVERIFY(game.session.answer(true));
    expected.main = QStringLiteral("长颈鹿");
    QCOMPARE(feed.scene(), expected);
}

void TestAudienceLogic::flash_lastsOneSecondOfTheClock()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    Game game(clock, generator);
    AudienceFeed feed(clock);
    // No mode is set, so the feed's default is used, and flashes appear in it.
    feed.follow(&game.session);
    QVERIFY(game.session.start());
    const QString first = game.session.word();
    QVERIFY(game.session.answer(false));
    QCOMPARE(feed.scene().flash, QStringLiteral("✗ ") + first);
    QVERIFY(!feed.scene().flashGuessed);
    // feed.tick() compares the clock with the time of the answer. 999 ticks after it, the flash
    // still stands.
    clock.tick += 999;
    feed.tick();
    QCOMPARE(feed.scene().flash, QStringLiteral("✗ ") + first);
    // A second answer within the second takes its place, for a second of its own.
    const QString second = game.session.word();
    QVERIFY(game.session.answer(true));
    QCOMPARE(feed.scene().flash, QStringLiteral("✓ ") + second);
    QVERIFY(feed.scene().flashGuessed);
    // 999 ticks after the second answer it still flashes. One more tick makes 1000, a full second,
    // and ends it with exactly one changed signal.
    clock.tick += 999;
    feed.tick();
    QVERIFY(feed.flashing());
    QSignalSpy changed(&feed, &AudienceFeed::changed);
    clock.tick += 1;
    feed.tick();
    QVERIFY(!feed.flashing());
    QCOMPARE(feed.scene().flash, QString());
    QCOMPARE(changed.size(), 1);
    // The game's own second also ends it, with the clock wrapping round.
    clock.tick = 0xffffffffu - 200;
    QVERIFY(game.session.answer(true));
    clock.tick = 900;
    game.session.tick();
    QCOMPARE(feed.scene().flash, QString());
}

void TestAudienceLogic::timeUp_putsTheResultsOnTheBoard()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    // Zero minutes makes the first tick end the game.
    gameState().gameminutes = 0;
    auto game = std::make_unique<Game>(clock, generator);
    AudienceFeed feed(clock);
    feed.follow(&game->session);
    QVERIFY(game->session.start());
    // Two of the three answers are guessed and one is passed, hence 3 words, 2 correct and 2/3
    // shown as 66.66666666667%.
    for (bool guessed : {true, true, false})
        QVERIFY(game->session.answer(guessed));
    game->session.tick();
    QVERIFY(game->session.isOver());
    AudienceScene expected;
    expected.boardTitle = QStringLiteral("结果");
    expected.boardLines = QStringList{QStringLiteral("总共3个词语"), QStringLiteral("猜正确2个词语"),
                                      QStringLiteral("猜中率：66.66666666667%")};
    QCOMPARE(feed.scene(), expected);
    // The results stay once the game's window, and its session, are gone.
    game.reset();
    QCOMPARE(feed.session(), nullptr);
    QCOMPARE(feed.scene(), expected);

    // A game the player left, or one ended by a failure, leaves no board.
    gameState().gameminutes = 1;
    Game left(clock, generator);
    feed.follow(&left.session);
    QVERIFY(left.session.start());
    // An abandoned game clears the scene entirely, leaving a default AudienceScene and no results
    // board.
    left.session.abandon();
    QCOMPARE(feed.scene(), AudienceScene());
}

void TestAudienceLogic::match_teamAndBoards()
{
    TempWordBank bank({QStringLiteral("大象")});
    Game game(clock, generator);
    AudienceFeed feed(clock);
    feed.follow(&game.session);
    QVERIFY(game.session.start());
    // Shows a team name, an RGB colour and a score; the score comes back as 12分.
    feed.showTeam(QStringLiteral("红队"), 0xd32f2f, 12);
    AudienceScene scene = feed.scene();
    QCOMPARE(scene.team, QStringLiteral("红队"));
    // The colour is compared as an unsigned value, the type the scene stores it in.
    QCOMPARE(scene.teamColour, 0xd32f2fu);
    QCOMPARE(scene.score, QStringLiteral("12分"));
    QCOMPARE(scene.main, QStringLiteral("1:00"));

    const QStringList lines{QStringLiteral("红队  12分"), QStringLiteral("蓝队  9分")};
    // A board hides the countdown and the team line while it stands.
    feed.showBoard(QStringLiteral("比分"), lines);
    scene = feed.scene();
    QCOMPARE(scene.boardTitle, QStringLiteral("比分"));
    QCOMPARE(scene.boardLines, lines);
    QCOMPARE(scene.main, QString());
    QCOMPARE(scene.team, QString());
    feed.clearBoard();
    // Clearing the board brings the countdown of the running game back.
    QCOMPARE(feed.scene().main, QStringLiteral("1:00"));

    // The next round's game clears the board but keeps the team until the
    // match changes it.
    feed.showBoard(QStringLiteral("比分"), lines);
    Game next(clock, generator);
    feed.follow(&next.session);
    QVERIFY(next.session.start());
    QVERIFY(!feed.scene().showsBoard());
    QCOMPARE(feed.scene().team, QStringLiteral("红队"));
    feed.clearTeam();
    QCOMPARE(feed.scene().team, QString());
    QCOMPARE(feed.scene().score, QString());
    // Off shows nothing at all.
    feed.setMode(AudienceMode::Off);
    QCOMPARE(feed.scene(), AudienceScene());
}

QTEST_GUILESS_MAIN(TestAudienceLogic)
#include "tst_audiencelogic.moc"
