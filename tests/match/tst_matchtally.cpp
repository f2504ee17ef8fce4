/*
 * Checks the match's scoring helpers against table-driven cases: round points from a list of word
 * outcomes, the outcome a reviewed word turns to when flipped, and the standings built from team
 * totals. Each test pairs a _data function that fills named columns with a body that fetches them.
 * round() turns a string of marks into a RoundHistory, so each table row reads as the outcomes it
 * describes.
 */
#include "match/roundtally.h"
#include "match/scoreboardrows.h"

#include <QTest>

namespace {

// Any character other than ✓ and ✗ becomes Unanswered, so ○ in the tables is the word still
// showing when the round ended; each word gets a distinct text, 词0, 词1 and so on.
RoundHistory round(const QString &marks)
{
    RoundHistory words;
    for (int i = 0; i < marks.size(); ++i) {
        const QChar mark = marks[i];
        const WordOutcome outcome = mark == u'✓' ? WordOutcome::Guessed
                                    : mark == u'✗' ? WordOutcome::Passed
                                                   : WordOutcome::Unanswered;
        words.append({QStringLiteral("词%1").arg(i), outcome});
    }
    return words;
}

} // namespace

class TestMatchTally : public QObject
{
    Q_OBJECT
private slots:
    void roundPoints_countGuessedLessPassedWithThePenalty_data();
    void roundPoints_countGuessedLessPassedWithThePenalty();
    void flippedOutcome_turnsBetweenGuessedAndPassed_data();
    void flippedOutcome_turnsBetweenGuessedAndPassed();
    void standings_orderPlacesAndLeaders_data();
    void standings_orderPlacesAndLeaders();
};

void TestMatchTally::roundPoints_countGuessedLessPassedWithThePenalty_data()
{
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("penalty");
    QTest::addColumn<int>("points");
    QTest::newRow("nothing shown") << "" << true << 0;
    QTest::newRow("only the last word, unanswered") << "○" << true << 0;
    QTest::newRow("three guessed, two passed, no penalty") << "✓✗✓✗✓○" << false << 3;
    // With the penalty each pass costs a point: three guessed less two passed gives 1, and the
    // trailing unanswered word counts neither way.
    QTest::newRow("three guessed, two passed, penalty") << "✓✗✓✗✓○" << true << 1;
    // Points can go below zero: three passes with the penalty give 0 - 3 = -3.
    QTest::newRow("all passed, penalty: below zero") << "✗✗✗○" << true << -3;
    QTest::newRow("all passed, no penalty") << "✗✗✗○" << false << 0;
}

void TestMatchTally::roundPoints_countGuessedLessPassedWithThePenalty()
{
    QFETCH(QString, marks);
    QFETCH(bool, penalty);
    QFETCH(int, points);
    QCOMPARE(roundPoints(round(marks), penalty), points);
}

void TestMatchTally::flippedOutcome_turnsBetweenGuessedAndPassed_data()
{
    QTest::addColumn<int>("asPlayed");
    QTest::addColumn<QList<int>>("turns"); // the outcomes after each flip
    const int guessed = int(WordOutcome::Guessed);
    const int passed = int(WordOutcome::Passed);
    const int unanswered = int(WordOutcome::Unanswered);
    QTest::newRow("guessed") << guessed << QList<int>{passed, guessed, passed};
    QTest::newRow("passed") << passed << QList<int>{guessed, passed, guessed};
    QTest::newRow("unanswered comes back") << unanswered << QList<int>{guessed, passed, unanswered, guessed};
}

void TestMatchTally::flippedOutcome_turnsBetweenGuessedAndPassed()
{
    QFETCH(int, asPlayed);
    QFETCH(QList<int>, turns);
    WordOutcome now = WordOutcome(asPlayed);
    for (int turn : turns) {
        // The second argument stays the outcome as played, which is how an unanswered word gets
        // back to Unanswered on the third flip while guessed and passed words just alternate.
        now = flippedOutcome(now, WordOutcome(asPlayed));
        QCOMPARE(int(now), turn);
    }
}

void TestMatchTally::standings_orderPlacesAndLeaders_data()
{
    QTest::addColumn<QList<int>>("totals");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QList<int>>("places");
    QTest::addColumn<QList<int>>("leaders");
    // order lists team indices best first, and places are given per team index: totals 3 and 5 put
    // team 1 first and team 0 second.
    QTest::newRow("two teams, the second ahead") << QList<int>{3, 5} << QList<int>{1, 0} << QList<int>{2, 1} << QList<int>{1};
    QTest::newRow("two teams tied") << QList<int>{4, 4} << QList<int>{0, 1} << QList<int>{1, 1} << QList<int>{0, 1};
    // Places skip after a tie: totals 7, 5, 5, 2, -1 give places 1, 2, 2, 4, 5, and equal totals
    // keep index order, so team 2 comes before team 3.
    QTest::newRow("five teams, a tie for second")
        << QList<int>{2, 7, 5, 5, -1} << QList<int>{1, 2, 3, 0, 4} << QList<int>{4, 1, 2, 2, 5} << QList<int>{1};
    QTest::newRow("three tied at the top") << QList<int>{0, 0, 0} << QList<int>{0, 1, 2} << QList<int>{1, 1, 1}
                                           << QList<int>{0, 1, 2};
    QTest::newRow("no teams") << QList<int>{} << QList<int>{} << QList<int>{} << QList<int>{};
}

void TestMatchTally::standings_orderPlacesAndLeaders()
{
    QFETCH(QList<int>, totals);
    QFETCH(QList<int>, order);
    QFETCH(QList<int>, places);
    QFETCH(QList<int>, leaders);
    const Standings standings = standingsOf(totals);
    QCOMPARE(standings.order, order);
    QCOMPARE(standings.places, places);
    QCOMPARE(standings.leaders, leaders);
    // tied() must agree with the leader count: several teams sharing the top total is a tie, and
    // an empty table is not.
    QCOMPARE(standings.tied(), leaders.size() > 1);
}

QTEST_MAIN(TestMatchTally)
#include "tst_matchtally.moc"
