// Times the decks on a bank of 100,000 words in 50 decks: listing the decks
// with their word counts, switching the manager to a deck and back to all
// words, reading the IDs of the words of a few decks of one difficulty, and
// importing a CSV file of the bank's words with their decks and difficulty
// into an empty bank in the manager's pieces (the longest piece is what the
// window waits at most). Prints the median, best and worst of each.
//
// Run headless: QT_QPA_PLATFORM=offscreen bench_decks [words] [decks] [runs]

#include "bench/benchbank.h"
#include "bench/benchfigures.h"
#include "app/gamestate.h"
#include "wordbank/decks/deckstore.h"
#include "wordbank/wordbankconnection.h"
#include "wordbank/wordbankfile.h"
#include "wordbank/statements.h"
#include "wordbank/wordbankbuilder.h"
#include "wordbank/wordbankwindow.h"
#include "wordbank/wordexport.h"
#include "wordbank/wordimport.h"
#include "wordbank/wordlistmodel.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

void report(const char *what, const Spread &spread, const char *aim)
{
    std::printf("%-46s %8.2f ms  (best %7.2f, worst %7.2f)  aim %s\n", what, spread.median, spread.lowest,
                spread.highest, aim);
}

void run(WordBankConnection &connection, const QString &sql)
{
    const ExecuteResult result = connection.execute({sql, {}});
    if (!result.ok)
        qFatal("%s: %s", qPrintable(sql), qPrintable(result.error));
}

// Puts every word into one of `deckCount` decks in turn, every tenth word
// into a second one too, and gives the words their difficulty in turn.
void makeDecks(int deckCount)
{
    WordBankConnection connection(nullptr);
    if (!connection.open(wordBankPath()))
        qFatal("cannot open the bank: %s", qPrintable(connection.lastError()));
    DeckStore store(connection);
    for (int deck = 1; deck <= deckCount; ++deck) {
        const DeckWrite made = store.createDeck(QStringLiteral("分类%1").arg(deck));
        if (!made.ok)
            qFatal("cannot make a deck: %s", qPrintable(made.error));
    }
    run(connection, QStringLiteral("begin"));
    run(connection, QStringLiteral("insert into fenleiciyu(fenleiID, ciyuID) select ID %% %1 + 1, ID from ciyu")
                        .arg(deckCount).replace(QStringLiteral("%%"), QStringLiteral("%")));
    run(connection, QStringLiteral("insert or ignore into fenleiciyu(fenleiID, ciyuID) "
                                   "select (ID / 10) %% %1 + 1, ID from ciyu where ID %% 10 = 0")
                        .arg(deckCount).replace(QStringLiteral("%%"), QStringLiteral("%")));
    run(connection, QStringLiteral("insert into nandu(ciyuID, 难度) select ID, "
                                   "case ID % 3 when 0 then '易' when 1 then '中' else '难' end from ciyu"));
    run(connection, QStringLiteral("commit"));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int wordCount = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int deckCount = argc > 2 ? std::max(1, atoi(argv[2])) : 50;
    const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 15;

    QTemporaryDir folder;
    enterGeneratedWordBank(folder, wordCount);
    makeDecks(deckCount);
    createGameState();

    std::printf("decks, %d words in %d decks, %d runs each\n", wordCount, deckCount, runs);

    auto *window = new WordBankWindow;
    window->created();
    window->show();
    application.processEvents();
    auto *chooser = window->findChild<QComboBox *>(QStringLiteral("fenlei"));
    auto *list = window->findChild<QTableView *>(QStringLiteral("xinxi"));
    auto *connection = window->findChild<WordBankConnection *>(QStringLiteral("外部数据库1"));
    if (!chooser || !list || !connection || chooser->count() != deckCount + 1)
        qFatal("the manager has no deck chooser with %d decks", deckCount);

    DeckStore store(*connection);
    QList<Deck> decks;
    report("list the decks with their word counts", timedRuns(runs, [] {}, [&] { decks = *store.decks(); }), "50 ms");
    std::printf("%-46s %8lld words\n", "  words in the first deck", static_cast<long long>(decks.first().wordCount));

    int next = 0;
    report("switch the manager to a deck", timedRuns(runs, [&] {
        chooser->setCurrentIndex(0);
        application.processEvents();
    }, [&] {
        chooser->setCurrentIndex(1 + next++ % deckCount);
        list->repaint();
    }), "100 ms");
    std::printf("%-46s %8d words\n", "  listed", gameState().wordcount);

    report("switch the manager back to all words", timedRuns(runs, [&] {
        chooser->setCurrentIndex(1 + next++ % deckCount);
        application.processEvents();
    }, [&] {
        chooser->setCurrentIndex(0);
        list->repaint();
    }), "100 ms");
    std::printf("%-46s %8d words\n", "  listed", gameState().wordcount);

    QList<qint32> ids;
    report("IDs of 3 decks, difficulty 中", timedRuns(runs, [] {}, [&] {
        ids = *store.wordIds({1, 2, 3}, Difficulty::Medium);
    }), "-");
    std::printf("%-46s %8lld words\n", "  found", static_cast<long long>(ids.size()));
    report("IDs of the whole bank", timedRuns(runs, [] {}, [&] { ids = *store.wordIds({}); }), "-");

    // The whole bank with its decks to a CSV file, and into an empty bank.
    const QString csv = folder.filePath(QStringLiteral("词库.csv"));
    {
        WordListModel rows(nullptr);
        rows.showRows(connection->snapshot(connection->query(statements::newestFirst())), wordCount);
        WordDecks wordDecks;
        if (!store.wordDecks(&wordDecks) || exportWords(csv, rows, &wordDecks).flags != 64)
            qFatal("cannot export the bank");
    }
    std::vector<double> pieces;
    const Spread imports = timedRuns(std::max(1, runs / 5), [] {}, [&] {
        QTemporaryDir empty;
        const QString path = empty.filePath(QStringLiteral("caici.mdb"));
        QString error;
        if (!createWordBank(path, {}, &error))
            qFatal("cannot make a bank: %s", qPrintable(error));
        WordBankConnection receiver(nullptr);
        if (!receiver.open(path))
            qFatal("cannot open the bank");
        WordImport import(receiver, {csv});
        double longest = 0;
        for (bool more = true; more;) {
            QElapsedTimer piece;
            piece.start();
            more = import.advance(QDeadlineTimer(12));
            longest = std::max(longest, millisecondsSince(piece));
        }
        if (import.outcome() != WordImport::Outcome::Imported || import.placed() != wordCount)
            qFatal("the import failed: %s", qPrintable(import.notice().text));
        pieces.push_back(longest);
    });
    report("import the CSV with its decks, empty bank", imports, "-");
    // The longest is the commit, which writes the whole import at once.
    std::printf("%-46s %8.2f ms\n", "  longest piece", spreadOf(pieces).highest);

    delete window;
    releaseGameState();
    return 0;
}
