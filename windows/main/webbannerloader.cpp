#include "windows/main/webbannerloader.h"

#include "platform/files.h"
#include "windows/main/webbannerfactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPluginLoader>

// Qt's global share context has a public getter only; Qt WebEngine sets it
// the same way.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace {

// Qt WebEngine shares its textures through Qt's global OpenGL share context
// and expects it before it is loaded; it is made at start-up only when
// Qt::AA_ShareOpenGLContexts is set before the application object, which
// would cost every start an OpenGL driver, also where the plugin is missing.
// So it is made here, just before the plugin loads.
void prepareWebEngineSharing()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    // Without OpenGL the web engine draws in software; the context is only
    // what it looks for.
    context->create();
    qt_gl_set_global_share_context(context);
}

} // namespace

QString webBannerPluginPath(const QString &programFolder)
{
    const QDir folder(programFolder);
    const QString fileName = QStringLiteral(CAICI_WEB_BANNER_PLUGIN_FILE);
    for (const QString &pluginFolder :
         {QStringLiteral("plugins"), QStringLiteral(CAICI_INSTALLED_PLUGINS_FROM_PROGRAM)}) {
        const QFileInfo plugin(folder.filePath(pluginFolder + u'/' + fileName));
        if (plugin.isFile())
            return QDir::cleanPath(plugin.absoluteFilePath());
    }
    return {};
}

WebBannerFactory *loadWebBannerPlugin()
{
    const QString path = webBannerPluginPath(QDir::fromNativeSeparators(currentDirectory()));
    if (path.isEmpty())
        return nullptr;
    // The library stays loaded and its instance alive after the loader goes.
    QPluginLoader loader(path);
    WebBannerFactory *factory = nullptr;
    // A file that is no plugin at all is told from its metadata, read
    // without loading it.
    if (!loader.metaData().isEmpty()) {
        prepareWebEngineSharing();
        factory = qobject_cast<WebBannerFactory *>(loader.instance());
    }
    if (!factory)
        qWarning("caici: the web banner plugin %s cannot be loaded (%s); the banner stays in its light view",
                 qPrintable(path), qPrintable(loader.errorString()));
    return factory;
}
