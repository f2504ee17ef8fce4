#include "platform/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool loadQtChineseTranslations()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qt" brings the catalogs of Qt's modules with it (base, multimedia);
    // the web view's menu has a catalog of its own.
    bool baseLoaded = false;
    for (const QString &catalog : {QStringLiteral("qt_zh_CN"), QStringLiteral("qtwebengine_zh_CN")}) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(catalog, folder) && QCoreApplication::installTranslator(translator)) {
            baseLoaded = baseLoaded || catalog == QStringLiteral("qt_zh_CN");
        } else {
            delete translator;
        }
    }
    return baseLoaded;
}
