#include "wordbank/wordbankfile.h"

#include "platform/locations.h"
#include "platform/shell.h"
#include "wordbank/wordbankconnection.h"

QString wordBankPath()
{
    return locations().wordBank();
}

OpenOutcome openWithCheck(WordBankConnection &connection, const std::function<void()> &beforeTelling)
{
    // An installed program copies the shipped bank to the player's folder
    // here, the first time it is needed.
    QString whyNotMade;
    if (!locations().provideWordBank(&whyNotMade)) {
        if (beforeTelling)
            beforeTelling();
        // The shipped bank is there but the player's copy could not be made.
        if (!whyNotMade.isEmpty())
            shell().messageBox(QStringLiteral("无法创建词库：") + whyNotMade, Shell::StopIcon, QStringLiteral("警告"));
        else
            shell().messageBox(QStringLiteral("数据库不存在"), Shell::OkOnly, QStringLiteral("警告"));
        shell().endProgram();
        return OpenOutcome::ProgramEnded;
    }
    return reopen(connection);
}

OpenOutcome reopen(WordBankConnection &connection)
{
    return connection.open(wordBankPath()) ? OpenOutcome::Opened : OpenOutcome::Failed;
}

QString openFailureMessage(const WordBankConnection &connection)
{
    return QStringLiteral("词库无法打开：") + faultReason(connection.lastFault(), connection.lastError());
}
