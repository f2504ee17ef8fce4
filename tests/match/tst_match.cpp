/*
 * Tests a match between teams. Match scores rounds of guessed, passed and unanswered words, passes
 * the turn from team to team, offers a tie-break, and must come back unchanged from matchsave
 * after every step. MatchWords carries the words a match has used through GameSession rounds on a
 * temporary word bank, so a deck is used up before any word repeats, even across a save. deckwords
 * reads decks and filters word ids by deck and difficulty from the bank's tables. The last tests
 * cover where saves go, which saves load, and how a damaged save is set aside. initTestCase
 * creates the shared game state that each GameSession here reads.
 */
#include "app/gamestate.h"
#include "game/gamesession.h"
#include "match/deckwords.h"
#include "match/match.h"
#include "match/matchsave.h"
#include "match/matchwords.h"
#include "platform/randomgenerator.h"
#include "tests/support/recordingshell.h"
#include "tests/support/standinclock.h"
#include "tests/support/tempwordbank.h"
#include "tests/support/writefile.h"
#include "wordbank/wordbankconnection.h"
#include "wordbank/wordbankfile.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <numeric>

namespace {

// A round as letters: G guessed, P passed, U left on screen at the end.
RoundHistory roundOf(const QString &letters)
{
    RoundHistory words;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        const QChar letter = letters.at(i);
        // Any letter other than G or P counts as unanswered, so "U" and an unknown letter give the
        // same outcome.
        const WordOutcome outcome = letter == u'G' ? WordOutcome::Guessed
                                    : letter == u'P' ? WordOutcome::Passed
                                                     : WordOutcome::Unanswered;
        // Words are named by their 1-based position, so the text only has to be distinct within a
        // round.
        words.append({QStringLiteral("词%1").arg(i + 1), outcome});
    }
    return words;
}

MatchSettings settingsFor(int teamCount, int rounds, bool skipPenalty)
{
    MatchSettings settings;
    settings.teams = teams::defaultTeams(teamCount);
    settings.roundsPerTeam = rounds;
    settings.skipPenalty = skipPenalty;
    return settings;
}

// The match as it comes back from its save file.
Match savedAndRestored(const Match &match, const QString &path)
{
    // qFatal aborts the whole test run, not just the current test, when the save cannot be
    // written, read or parsed.
    QString error;
    if (!matchsave::save(match, path, &error))
        qFatal("cannot save: %s", qPrintable(error));
    QString why;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the save");
    // The file is read back raw and parsed with fromJson, bypassing matchsave::load and its
    // handling of finished or damaged saves.
    std::optional<Match> back = matchsave::fromJson(file.readAll(), &why);
    if (!back)
        qFatal("cannot restore: %s", qPrintable(why));
    return *back;
}

// Runs each statement of deckschema::createStatements() on the temporary bank, so the deck and
// difficulty tables exist before rows are inserted into them.
void createDeckTables(const TempWordBank &bank)
{
    for (const QString &statement : deckschema::createStatements())
        bank.exec(statement);
}

} // namespace

class TestMatch : public QObject
{
    Q_OBJECT
private slots:
    // GameSession reads gameState(), so it has to exist before the draw tests run; it is released
    // once after the last test.
    void initTestCase() { createGameState(); }
    void cleanupTestCase() { releaseGameState(); }

    void matches_scoreTakeTurnsAndSurviveASaveAfterEveryStep_data();
    void matches_scoreTakeTurnsAndSurviveASaveAfterEveryStep();
    void corrections_inTheReviewAreWhatCounts();
    void steps_outOfTurnChangeNothing();
    void teamNames_areCheckedForLengthAndRepeats_data();
    void teamNames_areCheckedForLengthAndRepeats();
    void addedTeams_takeTheNextFreeDefault();

    void draw_exhaustsAFiveWordDeckBeforeAnyRepeat();
    void draw_goesOnAfterARestoreWithoutTheWordsUsed();
    void draw_followsTheBankWhenWordsComeAndGo();
    void draw_withoutCandidatesGivesNothing();


    void decks_areReadWithTheirWordCounts();
    void wordIds_followDecksAndDifficulty_data();
    void wordIds_followDecksAndDifficulty();
    void bankWithoutDecks_offersEveryWordOnly();

    void save_landsInTheFolderTheRuleSays();
    void load_restoresAnUnfinishedMatchOnly();
    void damagedSave_isNamedAndSetAside_data();
    void damagedSave_isNamedAndSetAside();
    void save_intoAFolderThatCannotBeMadeFailsAndKeepsNothingHalf();
};

void TestMatch::matches_scoreTakeTurnsAndSurviveASaveAfterEveryStep_data()
{
    QTest::addColumn<int>("teamCount");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<bool>("skipPenalty");
    // Letters commit a round; "tiebreak" and "end" are the scoreboard's choices.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("expectedTeams"); // who plays each step that is a round
    QTest::addColumn<QList<int>>("totals");
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("winner"); // -1: none

    const int finished = int(Match::Stage::Finished);
    const int tied = int(Match::Stage::Tied);
    const int playing = int(Match::Stage::Playing);
    // Team 0 plays GG, GGG and U for 2 + 3 + 0 = 5, and team 1 plays G, P and GP for 1 + 0 + 1 =
    // 2; without the penalty a pass is worth nothing.
    QTest::newRow("two teams three rounds")
        << 2 << 3 << false << QStringList{"GG", "G", "GGG", "P", "U", "GP"} << QList<int>{0, 1, 0, 1, 0, 1}
        << QList<int>{5, 2} << finished << 0;
    // With the penalty, GPP scores 1 - 2 = -1 and PPU scores 0 - 2 = -2, so -1 still wins.
    QTest::newRow("skip penalty takes one a pass")
        << 2 << 1 << true << QStringList{"GPP", "PPU"} << QList<int>{0, 1} << QList<int>{-1, -2} << finished << 0;
    // Without the penalty, GPP scores 1 and GGPU scores 2, so team 1 wins.
    QTest::newRow("without the penalty a pass costs nothing")
        << 2 << 1 << false << QStringList{"GPP", "GGPU"} << QList<int>{0, 1} << QList<int>{1, 2} << finished << 1;
    // Totals: team 0 G + GGGG = 5, team 1 GG + G = 3, team 2 GGG + empty = 3, team 3 P + GG = 2,
    // team 4 empty + G = 1; an empty round scores 0.
    QTest::newRow("five teams two rounds")
        << 5 << 2 << false << QStringList{"G", "GG", "GGG", "P", "", "GGGG", "G", "", "GG", "G"}
        << QList<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4} << QList<int>{5, 3, 3, 2, 1} << finished << 0;
    // Six of the ten rounds are played, so the stage stays Playing; with the penalty, PP costs
    // team 3 two points.
    QTest::newRow("five teams half way")
        << 5 << 2 << true << QStringList{"G", "GG", "GGG", "PP", "GP", "G"} << QList<int>{0, 1, 2, 3, 4, 0}
        << QList<int>{2, 2, 3, -2, 0} << playing << -1;
    // One round each at 1 to 1 leaves the stage Tied with no winner until the tie-break or end is
    // chosen.
    QTest::newRow("a tie offers the tie-break")
        << 2 << 1 << false << QStringList{"G", "G"} << QList<int>{0, 1} << QList<int>{1, 1} << tied << -1;
    // After the 1-1 tie, team 0 plays GG for 3 and team 1 plays G for 2.
    QTest::newRow("the tie-break decides")
        << 2 << 1 << false << QStringList{"G", "G", "tiebreak", "GG", "G"} << QList<int>{0, 1, 0, 1}
        << QList<int>{3, 2} << finished << 0;
    // Two rounds end 1 to 1, and the tie-break adds 2 to each for 3 to 3; the match finishes with
    // no winner.
    QTest::newRow("a tie after the tie-break stands")
        << 2 << 2 << false << QStringList{"G", "G", "P", "P", "tiebreak", "GG", "GG"} << QList<int>{0, 1, 0, 1, 0, 1}
        << QList<int>{3, 3} << finished << -1;
    // Team 1 scores 0 and is out. Teams 0 and 2, tied at 2, play again, so the played list skips
    // team 1, and team 2 wins with 4.
    QTest::newRow("only the tied teams play the tie-break")
        << 3 << 1 << false << QStringList{"GG", "P", "GG", "tiebreak", "G", "GG"} << QList<int>{0, 1, 2, 0, 2}
        << QList<int>{3, 0, 4} << finished << 2;
    // end() after two of six rounds finishes the match at once; team 0 leads 2 to 1 and wins.
    QTest::newRow("ending at a scoreboard is final")
        << 2 << 3 << false << QStringList{"GG", "G", "end"} << QList<int>{0, 1} << QList<int>{2, 1} << finished << 0;
    QTest::newRow("ending level is a draw")
        << 2 << 3 << false << QStringList{"G", "G", "end"} << QList<int>{0, 1} << QList<int>{1, 1} << finished << -1;
    // With the penalty, GP scores 0 and the empty round scores 0, so ending at the tie gives no
    // winner.
    QTest::newRow("ending instead of the tie-break")
        << 2 << 1 << true << QStringList{"GP", "", "end"} << QList<int>{0, 1} << QList<int>{0, 0} << finished << -1;
}

void TestMatch::matches_scoreTakeTurnsAndSurviveASaveAfterEveryStep()
{
    QFETCH(int, teamCount);
    QFETCH(int, rounds);
    QFETCH(bool, skipPenalty);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, expectedTeams);
    QFETCH(QList<int>, totals);
    QFETCH(int, stage);
    QFETCH(int, winner);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("match.json"));
    Match match(settingsFor(teamCount, rounds, skipPenalty));
    QList<int> played;
    for (const QString &step : std::as_const(steps)) {
        if (step == QStringLiteral("tiebreak")) {
            // playTieBreak returns true only when a tie-break can start; the rows put "tiebreak"
            // only after a tie.
            QVERIFY(match.playTieBreak());
        } else if (step == QStringLiteral("end")) {
            match.end();
        } else {
            QCOMPARE(match.stage(), Match::Stage::Playing);
            played.append(match.currentTeam());
            const bool tieBreak = match.currentIsTieBreak();
            // For a regular round the number comes from the count played so far, so the fifth
            // round with two teams gives (5 - 1) / 2 + 1 = 3; a tie-break round reports rounds +
            // 1.
            QCOMPARE(match.currentRound(), tieBreak ? rounds + 1 : int((played.size() - 1) / teamCount) + 1);
            QVERIFY(match.commitRound(roundOf(step)));
        }
        // Every step is saved; what comes back is the same match.
        const Match restored = savedAndRestored(match, path);
        QCOMPARE(restored.record(), match.record());
        QCOMPARE(restored.stage(), match.stage());
        QCOMPARE(restored.totals(), match.totals());
        // Current team and round are compared only while the stage is Playing.
        if (match.stage() == Match::Stage::Playing) {
            QCOMPARE(restored.currentTeam(), match.currentTeam());
            QCOMPARE(restored.currentRound(), match.currentRound());
        }
    }
    QCOMPARE(played, expectedTeams);
    QCOMPARE(match.totals(), totals);
    QCOMPARE(int(match.stage()), stage);
    // winner() is empty for a draw or an unfinished match; the rows write that as -1.
    QCOMPARE(match.winner().value_or(-1), winner);
    // Each team's points round by round add up to its total.
    for (int team = 0; team < teamCount; ++team) {
        const QList<int> points = match.roundPoints(team);
        // std::accumulate starts at 0, so a team with only empty rounds sums to 0, and negative
        // penalty points add in as they are.
        QCOMPARE(std::accumulate(points.cbegin(), points.cend(), 0), totals.at(team));
    }
}

void TestMatch::corrections_inTheReviewAreWhatCounts()
{
    Match match(settingsFor(2, 1, true));
    // Pressed: guessed, passed, passed; the review turns the second into a
    // guess and the last word on screen (left unanswered) into a pass.
    RoundHistory pressed = roundOf(QStringLiteral("GPPU"));
    // As pressed, the round has 1 guess and 2 passes at a penalty of 1 each: 1 - 2 = -1.
    QCOMPARE(Match::points(pressed, true), -1);
    RoundHistory reviewed = pressed;
    reviewed[1].outcome = WordOutcome::Guessed;
    reviewed[3].outcome = WordOutcome::Passed;
    // After the review there are 2 guesses and 2 passes: 0 with the penalty, 2 without.
    QCOMPARE(Match::points(reviewed, true), 0);
    QCOMPARE(Match::points(reviewed, false), 2);
    QVERIFY(match.commitRound(reviewed));
    // The stored round keeps the reviewed outcomes, and team 0's total is the reviewed 0, not the
    // pressed -1.
    QCOMPARE(match.rounds().first().words, reviewed);
    QCOMPARE(match.totals(), (QList<int>{0, 0}));
}

void TestMatch::steps_outOfTurnChangeNothing()
{
    Match match(settingsFor(2, 1, false));
    QVERIFY(!match.playTieBreak()); // nothing to break yet
    QVERIFY(match.commitRound(roundOf(QStringLiteral("GG"))));
    QVERIFY(match.commitRound(roundOf(QStringLiteral("G"))));
    QCOMPARE(match.stage(), Match::Stage::Finished);
    QVERIFY(!match.playTieBreak()); // a winner needs none
    const MatchRecord before = match.record();
    // A round committed after the finish is refused, and the record stays as it was.
    QVERIFY(!match.commitRound(roundOf(QStringLiteral("GGG"))));
    QCOMPARE(match.record(), before);
}

void TestMatch::teamNames_areCheckedForLengthAndRepeats_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("problem"); // a piece of the message; empty: none
    QTest::newRow("defaults") << QStringList{"红队", "蓝队"} << QString();
    QTest::newRow("ten characters") << QStringList{"一二三四五六七八九十", "蓝队"} << QString();
    // Eleven characters is one over the limit; the row's problem is a piece that the message must
    // contain.
    QTest::newRow("eleven characters") << QStringList{"一二三四五六七八九十一", "蓝队"} << QStringLiteral("太长");
    // The last character lies outside the Basic Multilingual Plane, so the name is 11 UTF-16 units
    // but 10 characters, and it passes: length counts characters.
    QTest::newRow("ten with a wide character") << QStringList{QStringLiteral("一二三四五六七八九𠀀"), "蓝队"} << QString();
    QTest::newRow("empty") << QStringList{"红队", ""} << QStringLiteral("不能为空");
    // A name of spaces alone counts as empty, so names are trimmed before the check.
    QTest::newRow("blank") << QStringList{"红队", "   "} << QStringLiteral("不能为空");
    QTest::newRow("repeated") << QStringList{"红队", "蓝队", "红队"} << QStringLiteral("重复");
    // Once trimmed, both names are the same, so this counts as a repeat.
    QTest::newRow("repeated but for spaces") << QStringList{"红队", " 红队 "} << QStringLiteral("重复");
}

void TestMatch::teamNames_areCheckedForLengthAndRepeats()
{
    QFETCH(QStringList, names);
    QFETCH(QString, problem);
    const QString found = teams::namesProblem(names);
    if (problem.isEmpty())
        QCOMPARE(found, QString());
    else
        QVERIFY2(found.contains(problem), qPrintable(found));
    MatchSettings settings;
    settings.teams.clear();
    for (const QString &name : std::as_const(names))
        settings.teams.append({name, 0});
    // MatchSettings::problem must agree with namesProblem on whether there is any problem at all.
    QCOMPARE(settings.problem().isEmpty(), problem.isEmpty());
}

void TestMatch::addedTeams_takeTheNextFreeDefault()
{
    QList<Team> list = teams::defaultTeams(2);
    QCOMPARE(list.at(0).name, QStringLiteral("红队"));
    QCOMPARE(list.at(1).name, QStringLiteral("蓝队"));
    const QStringList expected{"红队", "蓝队", "绿队", "黄队", "紫队", "橙队", "青队", "粉队"};
    // nextFreeTeam looks at the list as it grows, so the loop fills it to teams::most, and the
    // eight expected names give the order in which defaults are handed out.
    while (list.size() < teams::most)
        list.append(teams::nextFreeTeam(list));
    QStringList names;
    QSet<quint32> colours;
    for (const Team &team : std::as_const(list)) {
        names.append(team.name);
        colours.insert(team.colour);
    }
    QCOMPARE(names, expected);
    // Each team up to teams::most gets a colour of its own.
    QCOMPARE(colours.size(), teams::most);
    // A renamed first team frees its default name for the next newcomer.
    list = teams::defaultTeams(2);
    list[0].name = QStringLiteral("老师队");
    // Its name is free again, but not its red: the newcomer takes a colour of its own.
    const Team newcomer = teams::nextFreeTeam(list);
    QCOMPARE(newcomer.name, QStringLiteral("红队"));
    // The renamed team still holds red, so the newcomer takes defaultColour(2) instead.
    QCOMPARE(newcomer.colour, teams::defaultColour(2));
}

namespace {

// One round of a match on `connection`: draws through the match's pool,
// answers `answers` words and tells the match every word shown. Returns the
// words shown; `startedOver` counts the words that started the words over.
QStringList playRound(MatchWords &words, WordBankConnection &connection, const Clock &clock,
                      RandomGenerator &generator, int answers, int *startedOver = nullptr)
{
    // Rounds last one minute; gameState is shared, so later sessions in this run see the same
    // value.
    gameState().gameminutes = 1;
    GameSession session(connection, gameState(), clock, generator);
    // The session draws only from the pool that the MatchWords hands it.
    session.setDrawPool(words.pool());
    QStringList shown;
    QObject::connect(&session, &GameSession::wordShown, [&](const QString &word) {
        shown.append(word);
        // The id of the word just shown is the last one in session.shownIds(). markShown returns
        // true when that word starts the words over, and startedOver counts those returns.
        if (words.markShown(session.shownIds().last()) && startedOver)
            ++*startedOver;
    });
    // A session that cannot start shows nothing, so an empty list comes back.
    if (!session.start())
        return shown;
    // Answers alternate true and false, starting with true. Each answer brings the next word, so a
    // round shows answers + 1 words.
    for (int i = 0; i < answers; ++i)
        session.answer(i % 2 == 0);
    return shown;
}

} // namespace

void TestMatch::draw_exhaustsAFiveWordDeckBeforeAnyRepeat()
{
    // Five words of a deck among others; rounds of two words, then three.
    TempWordBank bank({"苹果", "老虎", "香蕉", "熊猫", "西瓜", "跑步", "葡萄", "草莓"});
    const QStringList deck{"苹果", "香蕉", "西瓜", "葡萄", "草莓"};
    StandInClock clock;
    RandomGenerator generator;
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(wordBankPath()));
    MatchWords words;
    // The ids are the deck words' 1-based places in the bank list above.
    words.setCandidates({1, 3, 5, 7, 8});
    QCOMPARE(words.pool().candidates, std::optional<QSet<qint32>>(QSet<qint32>{1, 3, 5, 7, 8}));
    int startedOver = 0;
    QStringList shown;
    for (int round = 0; round < 6; ++round) {
        clock.tick += 1000;
        // Even rounds answer once and show 2 words, odd rounds answer twice and show 3: 3 × 2 + 3
        // × 3 = 15.
        shown += playRound(words, connection, clock, generator, round % 2 ? 2 : 1, &startedOver);
    }
    QCOMPARE(shown.size(), 15);
    for (int cycle = 0; cycle < 3; ++cycle) {
        const QStringList five = shown.mid(cycle * 5, 5);
        QCOMPARE(QSet<QString>(five.cbegin(), five.cend()), QSet<QString>(deck.cbegin(), deck.cend()));
    }
    // Told once for each start-over: at the 6th and the 11th word.
    QCOMPARE(startedOver, 2);
    // Word 15 completes the third cycle, so used holds all five deck words.
    QCOMPARE(words.used().size(), 5);
}

void TestMatch::draw_goesOnAfterARestoreWithoutTheWordsUsed()
{
    TempWordBank bank({"苹果", "香蕉", "西瓜", "葡萄", "草莓"});
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("match.json"));
    StandInClock clock;
    RandomGenerator generator;
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(wordBankPath()));
    Match match(settingsFor(2, 2, false));
    match.words().setCandidates({1, 2, 3, 4, 5});
    // One answer shows 2 of the 5 words.
    const QStringList first = playRound(match.words(), connection, clock, generator, 1);
    QCOMPARE(first.size(), 2);
    // The committed letters need not match the words shown; what the restore has to carry is
    // words().used().
    QVERIFY(match.commitRound(roundOf(QStringLiteral("GU"))));

    Match restored = savedAndRestored(match, path);
    QCOMPARE(restored.words().used(), match.words().used());
    restored.words().setCandidates({1, 2, 3, 4, 5});
    // Candidates are set again after the restore; with 2 used, 3 remain.
    QCOMPARE(restored.words().remainingCount(), 3);
    int startedOver = 0;
    const QStringList rest = playRound(restored.words(), connection, clock, generator, 2, &startedOver);
    QCOMPARE(rest.size(), 3);
    // The three remaining words share nothing with the first round and need no start-over, because
    // the restore kept the used ids.
    QCOMPARE(QSet<QString>(rest.cbegin(), rest.cend()) & QSet<QString>(first.cbegin(), first.cend()), QSet<QString>());
    QCOMPARE(startedOver, 0);
}

void TestMatch::draw_followsTheBankWhenWordsComeAndGo()
{
    TempWordBank bank({"苹果", "香蕉", "西瓜"});
    StandInClock clock;
    RandomGenerator generator;
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(wordBankPath()));
    MatchWords words;
    words.setCandidates({1, 2, 3});
    // With no answers, the round shows a single word.
    const QStringList first = playRound(words, connection, clock, generator, 0);
    QCOMPARE(first.size(), 1);
    // Before the next round one word is deleted, one added: the word shown
    // stays shown, the new one is among those to come.
    const QString gone = first.first() == QStringLiteral("西瓜") ? QStringLiteral("香蕉") : QStringLiteral("西瓜");
    bank.exec(QStringLiteral("delete from ciyu where 词语=?"), {gone});
    bank.insert(QStringLiteral("葡萄"), QStringLiteral("2"));
    // With true as the second argument, pool().candidates is left empty (checked below), so the
    // round draws from the whole bank. remainingCount counts the listed ids less the one shown: 3
    // - 1 = 2.
    words.setCandidates(*deckwords::wordIds(connection, {}, Difficulty::None), true);
    QCOMPARE(words.remainingCount(), 2);
    // Every word of the bank: the round draws from the bank as it stands.
    QVERIFY(!words.pool().candidates);
    int startedOver = 0;
    const QStringList next = playRound(words, connection, clock, generator, 1, &startedOver);
    // One answer shows two words, which must be the word kept and the new one.
    QCOMPARE(next.size(), 2);
    QVERIFY(!next.contains(first.first()));
    QVERIFY(!next.contains(gone));
    QVERIFY(next.contains(QStringLiteral("葡萄")));
    QCOMPARE(startedOver, 0);
}

void TestMatch::draw_withoutCandidatesGivesNothing()
{
    TempWordBank bank({"苹果"});
    StandInClock clock;
    RandomGenerator generator;
    WordBankConnection connection(nullptr);
    MatchWords words; // the chosen decks hold no word
    GameSession session(connection, gameState(), clock, generator);
    session.setDrawPool(words.pool());
    // With nothing to draw, start fails with the ending BankEmpty, and no id is marked used.
    QVERIFY(!session.start());
    QCOMPARE(session.ending(), GameSession::Ending::BankEmpty);
    QVERIFY(words.used().isEmpty());
}

void TestMatch::decks_areReadWithTheirWordCounts()
{
    TempWordBank bank({"苹果", "香蕉", "老虎", "熊猫", "跑步"});
    createDeckTables(bank);
    // fenlei holds the decks, and each fenleiciyu row pairs a deck id with a word id.
    bank.exec(QStringLiteral("insert into fenlei (ID, 名称) values (1, '水果'), (2, '动物'), (3, '空的')"));
    // Word 99 is not in the five-word bank, so deck 2 counts 2, not 3; deck 3 has no rows and
    // counts 0.
    bank.exec(QStringLiteral("insert into fenleiciyu values (1, 1), (1, 2), (2, 3), (2, 4), (2, 99)"));
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(wordBankPath()));
    const std::optional<QList<Deck>> decks = deckwords::decks(connection);
    QVERIFY(decks);
    // In the order they were made; a row whose word is gone does not count.
    const QList<Deck> expected{{1, "水果", 2}, {2, "动物", 2}, {3, "空的", 0}};
    QCOMPARE(*decks, expected);
}

void TestMatch::wordIds_followDecksAndDifficulty_data()
{
    QTest::addColumn<QList<qint64>>("deckIds");
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<QList<qint32>>("ids");
    // With no deck ids and no difficulty, every word of the bank comes back, including word 5,
    // which has no difficulty row.
    QTest::newRow("every word") << QList<qint64>{} << int(Difficulty::None) << QList<qint32>{1, 2, 3, 4, 5};
    QTest::newRow("one deck") << QList<qint64>{1} << int(Difficulty::None) << QList<qint32>{1, 2};
    // Word 2 lies in both decks but comes back once, and the ids come in ascending order.
    QTest::newRow("two decks sharing a word") << QList<qint64>{1, 2} << int(Difficulty::None)
                                              << QList<qint32>{1, 2, 3, 4};
    // Words 1 and 3 carry the level that Difficulty::Easy selects in the nandu rows below.
    QTest::newRow("easy words of the bank") << QList<qint64>{} << int(Difficulty::Easy) << QList<qint32>{1, 3};
    // Deck 2 holds words 2, 3 and 4, and of those only 4 carries the level that Hard selects.
    QTest::newRow("hard words of one deck") << QList<qint64>{2} << int(Difficulty::Hard) << QList<qint32>{4};
    // Deck 1 holds words 1 and 2, neither at the Hard level, so the result is an empty list rather
    // than an empty optional.
    QTest::newRow("nothing matches") << QList<qint64>{1} << int(Difficulty::Hard) << QList<qint32>{};
}

void TestMatch::wordIds_followDecksAndDifficulty()
{
    QFETCH(QList<qint64>, deckIds);
    QFETCH(int, difficulty);
    QFETCH(QList<qint32>, ids);
    TempWordBank bank({"苹果", "香蕉", "老虎", "熊猫", "跑步"});
    createDeckTables(bank);
    bank.exec(QStringLiteral("insert into fenlei (ID, 名称) values (1, '水果'), (2, '动物')"));
    bank.exec(QStringLiteral("insert into fenleiciyu values (1, 1), (1, 2), (2, 2), (2, 3), (2, 4)"));
    bank.exec(QStringLiteral("insert into nandu values (1, '易'), (2, '中'), (3, '易'), (4, '难')"));
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(wordBankPath()));
    // wordIds returns an optional, so an engaged empty list is told apart from a failed read.
    QCOMPARE(deckwords::wordIds(connection, deckIds, Difficulty(difficulty)), std::optional<QList<qint32>>(ids));
}

void TestMatch::bankWithoutDecks_offersEveryWordOnly()
{
    TempWordBank bank({"苹果", "香蕉"});
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(wordBankPath()));
    // Without deck tables, decks() still returns an engaged optional, holding an empty list.
    QCOMPARE(deckwords::decks(connection)->size(), 0);
    QCOMPARE(*deckwords::wordIds(connection, {}, Difficulty::None), (QList<qint32>{1, 2}));
    // With no difficulty data, no word matches Easy.
    QCOMPARE(*deckwords::wordIds(connection, {}, Difficulty::Easy), QList<qint32>{});
}

void TestMatch::save_landsInTheFolderTheRuleSays()
{
    TempWordBank bank({"苹果"});
    // Beside the bank for a program that is not installed.
    QCOMPARE(QFileInfo(matchsave::defaultPath()).absolutePath(), QFileInfo(bank.path()).absolutePath());
}

void TestMatch::load_restoresAnUnfinishedMatchOnly()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("match.json"));
    // With no file at the path, load reports None.
    QCOMPARE(matchsave::load(path).status, matchsave::Loaded::Status::None);

    Match match(settingsFor(2, 2, true));
    QVERIFY(match.commitRound(roundOf(QStringLiteral("GGP"))));
    QVERIFY(matchsave::save(match, path));
    matchsave::Loaded loaded = matchsave::load(path);
    QCOMPARE(loaded.status, matchsave::Loaded::Status::Loaded);
    QCOMPARE(loaded.match->record(), match.record());
    // The round after the last one saved is the one to play.
    QCOMPARE(loaded.match->currentTeam(), 1);
    // Team 0 played round 1, so team 1 plays round 1 next.
    QCOMPARE(loaded.match->currentRound(), 1);

    match.end();
    QVERIFY(matchsave::save(match, path));
    // A finished match still saves, but loading it gives None, so only an unfinished match is
    // offered again.
    QCOMPARE(matchsave::load(path).status, matchsave::Loaded::Status::None);
    // remove returns true, and the file is gone afterwards.
    QVERIFY(matchsave::remove(path));
    QVERIFY(!QFile::exists(path));
}

void TestMatch::damagedSave_isNamedAndSetAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    Match match(settingsFor(2, 2, false));
    match.commitRound(roundOf(QStringLiteral("G")));
    // Each row but the first three is this good save with one text replacement, so the replaced
    // text must occur in toJson's output for the row to differ from it.
    const QByteArray good = matchsave::toJson(match);
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("cut short") << good.left(good.size() / 2);
    QTest::newRow("not json") << QByteArray("\xff\xfe garbage");
    QTest::newRow("another program's json") << QByteArray(R"({"name":"x"})");
    QTest::newRow("a newer version") << QByteArray(good).replace(R"("version":1)", R"("version":9)");
    QTest::newRow("one team only") << QByteArray(good).replace(R"(,{"colour":1402304,"name":"蓝队"})", "");
    QTest::newRow("a name too long") << QByteArray(good).replace("蓝队", "一二三四五六七八九十一");
    QTest::newRow("eleven minutes") << QByteArray(good).replace(R"("minutes":2)", R"("minutes":11)");
    QTest::newRow("a round out of turn") << QByteArray(good).replace(R"("team":0)", R"("team":1)");
    QTest::newRow("an unknown outcome") << QByteArray(good).replace("guessed", "maybe");
    QTest::newRow("an unknown difficulty") << QByteArray(good).replace(R"("difficulty":"")", R"("difficulty":"x")");
    QTest::newRow("a word id as text") << QByteArray(good).replace(R"("usedWordIds":[])", R"("usedWordIds":["1"])");
}

void TestMatch::damagedSave_isNamedAndSetAside()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("match.json"));
    // The row's bytes must really differ from a good save.
    QVERIFY(!matchsave::fromJson(bytes));
    writeFile(folder, QStringLiteral("match.json"), bytes);
    const matchsave::Loaded loaded = matchsave::load(path);
    QCOMPARE(loaded.status, matchsave::Loaded::Status::Damaged);
    QVERIFY(!loaded.match);
    // The message names both the save's path and the set-aside path, in native separators.
    QVERIFY2(loaded.message.contains(QDir::toNativeSeparators(path)), qPrintable(loaded.message));
    QVERIFY2(loaded.message.contains(QDir::toNativeSeparators(loaded.setAsidePath)), qPrintable(loaded.message));
    // The damaged file is moved: the save path no longer exists, and the set-aside file holds the
    // same bytes.
    QVERIFY(!QFile::exists(path));
    QFile aside(loaded.setAsidePath);
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), bytes); // nothing lost
    // Once set aside, there is no match to go on with; a second damaged save
    // goes beside the first.
    QCOMPARE(matchsave::load(path).status, matchsave::Loaded::Status::None);
    writeFile(folder, QStringLiteral("match.json"), bytes);
    const matchsave::Loaded again = matchsave::load(path);
    QCOMPARE(again.status, matchsave::Loaded::Status::Damaged);
    // A second damaged save gets a new set-aside path, and the first set-aside file stays.
    QVERIFY(again.setAsidePath != loaded.setAsidePath);
    QVERIFY(QFile::exists(loaded.setAsidePath));
}

void TestMatch::save_intoAFolderThatCannotBeMadeFailsAndKeepsNothingHalf()
{
    QTemporaryDir folder;
    // A plain file stands where a folder would have to be made, so blocker/match.json cannot be
    // written.
    const QString blocker = writeFile(folder, QStringLiteral("file"), "x");
    Match match(settingsFor(2, 1, false));
    QString error;
    QVERIFY(!matchsave::save(match, blocker + QStringLiteral("/match.json"), &error));
    // The failed save reports its reason through error.
    QVERIFY(!error.isEmpty());
    // Over a good save, a good save replaces it whole.
    const QString path = folder.filePath(QStringLiteral("match.json"));
    QVERIFY(matchsave::save(match, path));
    // The second save writes over the first, and loading gives back the newer record.
    match.commitRound(roundOf(QStringLiteral("GG")));
    QVERIFY(matchsave::save(match, path));
    QCOMPARE(matchsave::load(path).match->record(), match.record());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2); // the blocker and the save: no temporary
}

QTEST_GUILESS_MAIN(TestMatch)
#include "tst_match.moc"
