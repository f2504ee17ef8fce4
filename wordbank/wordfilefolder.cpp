/*
 * Chooses where the word-file dialogs open from a stored setting, checking that it is still a
 * folder, and stores the folder of each file chosen.
 */
#include "wordbank/wordfilefolder.h"

#include "platform/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString folderKey = QStringLiteral("wordFiles/lastFolder");

} // namespace

QString wordFileFolder()
{
    const QString remembered = programSettings()->value(folderKey).toString();
    // A folder removed since it was stored falls back to documents.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void rememberWordFileFolder(const QString &filePath)
{
    if (filePath.isEmpty())
        return;
    programSettings()->setValue(folderKey, QFileInfo(filePath).absolutePath());
}
