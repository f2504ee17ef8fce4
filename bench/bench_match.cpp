// Times the team match on a bank of 100,000 words, half of them shown
// already: the candidate IDs read from the bank, a round's set-up with the
// match's draw pool (every ID loaded, those shown set aside, the first word
// drawn), one no-repeat draw of the game after "正确" (the pick, the bank
// reopened, the word read), and saving a
// long match (8 teams, 10 rounds each, 30 words a round) through a
// temporary file renamed into place. Prints the median of each over
// repeated runs.
//
// bench_match [words] [runs]

#include "bench/benchbank.h"
#include "bench/benchfigures.h"
#include "app/gamestate.h"
#include "game/gamesession.h"
#include "match/deckwords.h"
#include "match/match.h"
#include "match/matchsave.h"
#include "match/matchwords.h"
#include "platform/clock.h"
#include "platform/randomgenerator.h"
#include "wordbank/wordbankconnection.h"
#include "wordbank/wordbankfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

void report(const char *what, const Spread &timing, int runs)
{
    std::printf("%-46s median %8.4f ms   (fastest %.4f, slowest %.4f, %d runs)\n", what, timing.median,
                timing.lowest, timing.highest, runs);
}

Match longMatch()
{
    MatchSettings settings;
    settings.teams = teams::defaultTeams(teams::most);
    settings.roundsPerTeam = MatchSettings::mostRounds;
    Match match(settings);
    int next = 1;
    while (match.stage() == Match::Stage::Playing) {
        RoundHistory words;
        for (int i = 0; i < 30; ++i, ++next)
            words.append({QStringLiteral("词语%1").arg(next), i % 3 ? WordOutcome::Guessed : WordOutcome::Passed});
        match.commitRound(words);
    }
    QList<qint32> used;
    for (int id = 1; id < next; ++id)
        used.append(id);
    match.words().setUsed(used);
    return match;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int wordCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 31;

    QTemporaryDir folder;
    enterGameBank(folder, wordCount);
    std::printf("word bank of %d words in %s\n", wordCount, qPrintable(QDir::toNativeSeparators(folder.path())));

    WordBankConnection connection(nullptr);
    if (openWithCheck(connection) != OpenOutcome::Opened)
        qFatal("cannot open the bank");
    QList<qint32> ids;
    const Spread candidates = timedRuns(runs, {}, [&] { ids = *deckwords::wordIds(connection, {}, Difficulty::None); });
    if (ids.size() != wordCount)
        qFatal("the candidates are wrong");
    report("candidate IDs read from the bank", candidates, runs);

    // Half the bank shown already: a long match on a large bank.
    MatchWords words;
    words.setCandidates(ids, true);
    for (qsizetype i = 0; i < ids.size() / 2; ++i)
        words.markShown(ids.at(i * 2));
    const Clock &clock = systemClock();
    RandomGenerator generator;
    std::unique_ptr<GameSession> session;
    const Spread setUp = timedRuns(runs, {}, [&] {
        session = std::make_unique<GameSession>(connection, gameState(), clock, generator);
        session->setDrawPool(words.pool());
        if (!session->start())
            qFatal("the game did not start");
    });
    report("a round's set-up with the pool (first draw too)", setUp, runs);

    const int drawRuns = runs * 10;
    const Spread draw = timedRuns(drawRuns, {}, [&] {
        if (!session->answer(true))
            qFatal("the answer was not taken");
        words.markShown(session->shownIds().last());
    });
    report("one no-repeat draw of the game", draw, drawRuns);
    QSet<qint32> distinct(session->shownIds().cbegin(), session->shownIds().cend());
    if (distinct.size() != session->shownIds().size())
        qFatal("a word came twice");
    session.reset();

    const Match match = longMatch();
    const QString path = folder.filePath(QStringLiteral("caici-match.json"));
    QString error;
    const Spread save = timedRuns(runs, {}, [&] {
        if (!matchsave::save(match, path, &error))
            qFatal("cannot save: %s", qPrintable(error));
    });
    std::printf("match of %d rounds, %d words used: %lld bytes saved\n", int(match.rounds().size()),
                int(match.words().used().size()), QFileInfo(path).size());
    report("saving the match", save, runs);
    releaseGameState();
    return 0;
}
