/*
 * Writes the given screen description to a JSON file and points QT_QPA_PLATFORM at the offscreen
 * platform, with that file as its configfile option.
 */
#include "tests/support/offscreenscreens.h"

#include <QFile>
#include <QTemporaryDir>

void useOffscreenScreens(const QByteArray &config)
{
    // The platform reads the file when the application starts.
    static QTemporaryDir folder;
    // The folder is static so the file outlives this call and lasts until the process ends. A
    // later call overwrites the same file.
    const QString path = folder.filePath(QStringLiteral("screens.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(config) < 0)
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toUtf8());
}
