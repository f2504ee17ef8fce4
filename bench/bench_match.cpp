// Times the team match on a bank of 100,000 words: the no-repeat draw (the
// pool's own pick, and a whole draw of the game through it: the bank
// reopened, the word read), setting the pool up for a round (the candidate
// IDs read from the bank, the words already used set aside), and saving a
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
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

Spread timeRuns(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(millisecondsSince(timer));
    }
    return spreadOf(times);
}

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
    enterGeneratedWordBank(folder, wordCount);
    createGameState();
    gameState().gameminutes = 10;
    std::printf("word bank of %d words in %s\n", wordCount, qPrintable(QDir::toNativeSeparators(folder.path())));

    WordBankConnection connection(nullptr);
    if (openWithCheck(connection) != OpenOutcome::Opened)
        qFatal("cannot open the bank");
    QList<qint32> ids;
    const Spread candidates = timeRuns(runs, [&] { ids = *deckwords::wordIds(connection, {}, Difficulty::None); });
    if (ids.size() != wordCount)
        qFatal("the candidates are wrong");
    report("candidate IDs read from the bank", candidates, runs);

    // Half the bank used already: a long match on a large bank.
    MatchWords words;
    words.setUsed(ids.mid(0, ids.size() / 2));
    const Spread setUp = timeRuns(runs, [&] { words.setCandidates(ids); });
    report("pool set for a round (half the bank used)", setUp, runs);

    const Clock &clock = systemClock();
    RandomGenerator generator;
    const int drawRuns = std::min(runs * 100, wordCount / 4);
    const Spread pick = timeRuns(drawRuns, [&] {
        if (words.draw(generator, clock) == 0)
            qFatal("no word drawn");
    });
    report("one no-repeat pick from the pool", pick, drawRuns);

    MatchWordSource source(words, generator, clock);
    GameSession session(connection, gameState(), clock, generator);
    session.setWordSource(&source);
    if (!session.start())
        qFatal("the game did not start");
    const Spread draw = timeRuns(runs * 10, [&] {
        if (!session.answer(true))
            qFatal("the answer was not taken");
    });
    report("one draw of the game through the pool", draw, runs * 10);

    const Match match = longMatch();
    const QString path = folder.filePath(QStringLiteral("caici-match.json"));
    QString error;
    const Spread save = timeRuns(runs, [&] {
        if (!matchsave::save(match, path, &error))
            qFatal("cannot save: %s", qPrintable(error));
    });
    std::printf("match of %d rounds, %d words used: %lld bytes saved\n", int(match.rounds().size()),
                int(match.words().used().size()), QFileInfo(path).size());
    report("saving the match", save, runs);
    releaseGameState();
    return 0;
}
