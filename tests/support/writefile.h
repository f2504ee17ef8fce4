#pragma once

#include <QByteArray>
#include <QString>

class QTemporaryDir;

// Writes `bytes` to a new file `name` in `folder` and returns its path.
QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes);
