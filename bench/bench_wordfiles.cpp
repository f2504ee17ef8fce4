// Times the word files on large lists: the import of a 100,000-word file
// into a bank of 100,000 words (one transaction, run in the same short
// pieces as in the manager, so the longest piece is what the window waits
// at most), and the export of 100,000 listed rows as CSV and as text.
// Prints the median time of the runs and the memory each took: the growth
// of the process's peak resident size over what it held before. The longest
// piece of an import is mostly its commit, which waits for the disk.
//
// Run: bench_wordfiles [words] [runs]

#include "bench/benchbank.h"
#include "bench/benchfigures.h"
#include "wordbank/statements.h"
#include "wordbank/wordbankconnection.h"
#include "wordbank/wordexport.h"
#include "wordbank/wordimport.h"
#include "wordbank/wordlistmodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <malloc.h>
#include <cstdio>
#include <vector>

namespace {

// A figure of /proc/self/status, in KiB.
qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Starts a new peak: memory freed before is given back to the system, then
// the peak resident size is set back to the current one.
void resetPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        qFatal("cannot reset the peak resident size");
}

struct Run {
    double ms = 0;
    double longestPieceMs = 0;
    double peakGrowthMiB = 0;
};

void report(const char *what, const std::vector<Run> &runs)
{
    std::vector<double> ms, pieces, memory;
    for (const Run &run : runs) {
        ms.push_back(run.ms);
        pieces.push_back(run.longestPieceMs);
        memory.push_back(run.peakGrowthMiB);
    }
    std::printf("%-34s %9.1f ms   longest piece %6.1f ms   memory +%6.1f MiB\n", what, spreadOf(ms).median,
                spreadOf(pieces).median, spreadOf(memory).median);
}

// `work` returns its longest piece in milliseconds, or -1 when it is one piece.
template<typename Work>
Run measure(Work work)
{
    resetPeak();
    const qint64 before = statusKiB("VmRSS");
    Run run;
    QElapsedTimer timer;
    timer.start();
    run.longestPieceMs = work();
    run.ms = millisecondsSince(timer);
    if (run.longestPieceMs < 0) // done in one piece
        run.longestPieceMs = run.ms;
    run.peakGrowthMiB = double(statusKiB("VmHWM") - before) / 1024;
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int wordCount = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    QTemporaryDir folder;
    enterGeneratedWordBank(folder, wordCount);
    const QString bankPath = folder.filePath(QStringLiteral("caici.mdb"));
    const QString pristine = folder.filePath(QStringLiteral("pristine.mdb"));
    QFile::copy(bankPath, pristine);

    // A list of new words, each with its count, as a teacher's file has them.
    const QString listPath = folder.filePath(QStringLiteral("words.txt"));
    {
        QByteArray lines;
        for (int i = 1; i <= wordCount; ++i)
            lines += "新词语" + QByteArray::number(i) + '\t' + QByteArray::number(3 + QByteArray::number(i).size()) + '\n';
        QFile list(listPath);
        if (!list.open(QIODevice::WriteOnly) || list.write(lines) != lines.size())
            qFatal("cannot write the word list");
    }
    std::printf("word files: %d words into a bank of %d, median of %d runs\n", wordCount, wordCount, runs);

    std::vector<Run> imports;
    for (int i = 0; i < runs; ++i) {
        QFile::remove(bankPath);
        QFile::copy(pristine, bankPath);
        WordBankConnection connection(nullptr);
        if (!connection.open(bankPath))
            qFatal("cannot open the bank");
        imports.push_back(measure([&] {
            WordImport import(connection, {listPath});
            double longest = 0;
            bool running = true;
            while (running) {
                QElapsedTimer piece;
                piece.start();
                running = import.advance(QDeadlineTimer(12));
                longest = std::max(longest, millisecondsSince(piece));
            }
            if (import.imported() != wordCount)
                qFatal("imported %lld words instead of %d: %s", import.imported(), wordCount,
                       qPrintable(import.notice().text));
            return longest;
        }));
    }
    report("import", imports);

    WordBankConnection connection(nullptr);
    QFile::remove(bankPath);
    QFile::copy(pristine, bankPath);
    if (!connection.open(bankPath))
        qFatal("cannot open the bank");
    WordListModel rows(nullptr);
    rows.showRows(connection.snapshot(connection.query(statements::newestFirst())), wordCount);
    for (const char *name : {"words.csv", "words.txt"}) {
        const QString path = folder.filePath(QStringLiteral("export-") + QString::fromLatin1(name));
        std::vector<Run> exports;
        for (int i = 0; i < runs; ++i) {
            exports.push_back(measure([&] {
                const Notice notice = exportWords(path, rows);
                if (notice.flags != 64)
                    qFatal("export failed: %s", qPrintable(notice.text));
                return -1.0;
            }));
        }
        report(qPrintable(QStringLiteral("export of %1 rows, %2").arg(rows.rowCount()).arg(QString::fromLatin1(name).section(u'.', 1))),
               exports);
    }
    return 0;
}
