// Adds words to the word bank of a program as that program finds it: the
// rule of where files live settled for PROGRAM_FOLDER with the data folder of
// the user running this, the bank opened with its check (which copies the
// shipped bank on first need, or tells the player and ends), then each word
// added through the store. It prints what happens. The tests of an installed
// tree and scripts/test, on the unpacked package, run it as an ordinary user.
//
//   player_word_adder PROGRAM_FOLDER WORD...
#include "platform/files.h"
#include "platform/locations.h"
#include "platform/shell.h"
#include "wordbank/statements.h"
#include "wordbank/wordbankconnection.h"
#include "wordbank/wordbankfile.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

// Prints message boxes and the end of the program instead of showing them.
class PrintingShell final : public Shell
{
public:
    int messageBox(const QString &text, int, const QString &caption) override
    {
        std::printf("message %s: %s\n", qPrintable(caption), qPrintable(text));
        return Ok;
    }
    bool openAddress(const QUrl &) override { return true; }
    void endProgram() override
    {
        std::printf("ended\n");
        std::fflush(stdout);
        std::exit(0);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: player_word_adder PROGRAM_FOLDER WORD...\n");
        return 2;
    }
    // As the program's start-up does.
    QCoreApplication::setApplicationName(QStringLiteral("caici"));
    enterProgramDirectory(arguments[1]);
    settleLocations(Locations::forProgramIn(arguments[1], playerDataFolder()));
    std::printf("installed %s\n", locations().installed() ? "yes" : "no");
    std::printf("bank %s\n", qPrintable(wordBankPath()));
    std::fflush(stdout);

    static PrintingShell printingShell;
    setShell(&printingShell);
    WordBankConnection connection(nullptr);
    if (openWithCheck(connection) != OpenOutcome::Opened) {
        std::printf("open failed: %s\n", qPrintable(connection.lastError()));
        return 1;
    }
    for (const QString &word : arguments.mid(2)) {
        const ExecuteResult added = connection.execute(statements::insertWord(word, QString::number(word.size())));
        if (!added.ok || added.rowsChanged != 1) {
            std::printf("failed %s: %s\n", qPrintable(word), qPrintable(added.error));
            return 1;
        }
        std::printf("added %s\n", qPrintable(word));
    }
    return 0;
}
