/*
 * Fills a temporary folder's word bank with numbered words and makes that folder the current
 * directory; enterGameBank then also creates the game state for a ten-minute game.
 */
#include "bench/benchbank.h"

#include "app/gamestate.h"
#include "platform/files.h"
#include "wordbank/wordbankbuilder.h"

#include <QStringList>
#include <QTemporaryDir>

void enterGeneratedWordBank(const QTemporaryDir &folder, int wordCount)
{
    if (!folder.isValid())
        qFatal("cannot make a temporary folder");
    QStringList words;
    words.reserve(wordCount);
    // Numbered from 1, so every word differs: wordCount 3 gives 词语1, 词语2 and 词语3.
    for (int i = 1; i <= wordCount; ++i)
        words.append(QStringLiteral("词语%1").arg(i));
    QString error;
    if (!createWordBank(folder.filePath(QStringLiteral("caici.mdb")), words, &error))
        qFatal("cannot make the word bank: %s", qPrintable(error));
    enterProgramDirectory(folder.path());
}

void enterGameBank(const QTemporaryDir &folder, int wordCount)
{
    enterGeneratedWordBank(folder, wordCount);
    createGameState();
    gameState().gameminutes = 10;
}
