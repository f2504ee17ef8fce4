/*
 * Writes bytes to a file in a temporary folder, replacing any earlier contents, and ends the test
 * with qFatal if the file cannot be opened or fully written.
 */
#include "tests/support/writefile.h"

#include <QFile>
#include <QTemporaryDir>

QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}
