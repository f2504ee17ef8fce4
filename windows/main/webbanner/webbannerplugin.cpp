#include "windows/main/webbanner/webbannerplugin.h"

#include <QQuickWindow>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Medium text size: the browser's own default of 16 pixels at 100 % zoom.
constexpr int mediumTextPixels = 16;

// The web view draws through Qt Quick. Its software renderer is plenty for
// one still page, and with it the main window goes on drawing its widgets as
// before instead of switching to OpenGL (which rebuilds the window and costs
// an OpenGL driver in memory). Set once, before the first view.
void useSoftwareRenderer()
{
    static const bool set = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    Q_UNUSED(set);
}

} // namespace

QWidget *WebBannerPlugin::createView(const QUrl &address, QWidget *parent, std::function<void(bool)> shown)
{
    useSoftwareRenderer();
    auto *view = new QWebEngineView(parent);
    view->settings()->setFontSize(QWebEngineSettings::DefaultFontSize, mediumTextPixels);
    view->setZoomFactor(1.0);
    // A banner, not a browser: no Back/Reload menu, no page dropped onto it.
    view->setContextMenuPolicy(Qt::NoContextMenu);
    view->setAcceptDrops(false);
    QObject::connect(view, &QWebEngineView::loadFinished, view, [shown](bool ok) { shown(ok); });
    QObject::connect(view->page(), &QWebEnginePage::renderProcessTerminated, view,
                     [shown](QWebEnginePage::RenderProcessTerminationStatus, int) { shown(false); });
    view->load(address);
    return view;
}
