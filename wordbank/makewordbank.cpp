// Build step: makes caici.mdb from the library of decks, but only where there
// is no word bank yet, so the words a player added are never lost to a
// rebuild. A library with a line that cannot be read stops the build, with
// the file and line of every such line.
#include "wordbank/decks/library.h"
#include "wordbank/wordbankbuilder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: %s LIBRARYFOLDER WORDBANK\n", argv[0]);
        return 2;
    }
    const QString libraryPath = arguments[1];
    const QString bankPath = arguments[2];

    const Library library = library::read(libraryPath);
    if (!library.ok()) {
        for (const QString &problem : library.problems)
            std::fprintf(stderr, "%s\n", qPrintable(problem));
        std::fprintf(stderr, "cannot read the library %s\n", qPrintable(libraryPath));
        return 1;
    }

    if (QFileInfo::exists(bankPath)) {
        std::printf("word bank %s is there already: kept as it is\n", qPrintable(bankPath));
        return 0;
    }

    QString error;
    if (!createWordBankFromLibrary(bankPath, library, &error)) {
        std::fprintf(stderr, "cannot make %s: %s\n", qPrintable(bankPath), qPrintable(error));
        return 1;
    }
    std::printf("made word bank %s with %lld words in %lld decks\n", qPrintable(bankPath),
                static_cast<long long>(library.words().size()), static_cast<long long>(library.decks.size()));
    return 0;
}
