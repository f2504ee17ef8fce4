// Times "更新内置词库" on a large bank: a bank of 100,000 generated words,
// none of them in the library and without tables of decks, is brought up to
// the built-in library (every library word added and put into its decks, in
// one transaction), then updated again, which finds nothing left to do.
// Also times reading the built-in library. Prints the median, best and worst
// time of the runs, each on a fresh copy of the bank.
//
// Run: bench_library [words] [runs]

#include "bench/benchbank.h"
#include "bench/benchfigures.h"
#include "wordbank/decks/library.h"
#include "wordbank/decks/libraryupdate.h"
#include "wordbank/wordbankconnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

void print(const char *what, const std::vector<double> &figures)
{
    const Spread spread = spreadOf(figures);
    std::printf("%-44s median %8.1f ms  best %8.1f  worst %8.1f\n", what, spread.median, spread.lowest,
                spread.highest);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int words = arguments.size() > 1 ? arguments[1].toInt() : 100000;
    const int runs = arguments.size() > 2 ? arguments[2].toInt() : 5;

    QTemporaryDir folder;
    enterGeneratedWordBank(folder, words);
    const QString generated = QDir(folder.path()).filePath(QStringLiteral("caici.mdb"));

    std::vector<double> reading;
    std::vector<double> first;
    std::vector<double> second;
    Library library;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        library = library::builtIn();
        reading.push_back(millisecondsSince(timer));
        if (!library.ok())
            qFatal("the built-in library does not read: %s", qPrintable(library.problems.first()));

        const QString copy = QDir(folder.path()).filePath(QStringLiteral("run%1.mdb").arg(run));
        if (!QFile::copy(generated, copy))
            qFatal("cannot copy the bank");
        WordBankConnection connection(nullptr);
        if (!connection.open(copy))
            qFatal("cannot open the bank: %s", qPrintable(connection.lastError()));
        timer.restart();
        const LibraryUpdate done = updateFromLibrary(connection, library);
        first.push_back(millisecondsSince(timer));
        if (!done.ok)
            qFatal("the update failed: %s", qPrintable(done.reason));
        timer.restart();
        const LibraryUpdate again = updateFromLibrary(connection, library);
        second.push_back(millisecondsSince(timer));
        if (!again.ok || again.wordsAdded != 0 || again.wordsPlaced != 0)
            qFatal("the second update did something");
        if (run == 0)
            std::printf("bank of %d words, library of %lld words in %lld decks: %s\n", words,
                        static_cast<long long>(library.words().size()), static_cast<long long>(library.decks.size()),
                        qPrintable(libraryUpdateSummary(done)));
    }
    print("read the built-in library", reading);
    print("update a bank without decks", first);
    print("update it again (nothing to do)", second);
    return 0;
}
