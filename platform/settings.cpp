#include "platform/settings.h"

#include <QDir>
#include <QStandardPaths>

std::unique_ptr<QSettings> programSettings()
{
    // Named by its path, found anew at every call, rather than by QSettings'
    // own rule, which settles the folder once for the whole process.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return std::make_unique<QSettings>(QDir(folder).filePath(QStringLiteral("caici.conf")), QSettings::IniFormat);
}
