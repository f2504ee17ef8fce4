#pragma once

#include <QtPlugin>

#include <functional>

class QUrl;
class QWidget;

// What the web banner plugin gives the main window: the banner page in a
// Qt WebEngine view. The web engine lives in the plugin so that the program
// starts without loading it; the main window loads the plugin after its
// first paint and shows the light view until the web view has its page.
class WebBannerFactory
{
public:
    virtual ~WebBannerFactory() = default;

    // A web view, child of `parent`, loading the page at `address` at once at
    // medium text size, without a context menu and taking no drops. `shown`
    // is called with true once the page has loaded, and with false when it
    // could not be loaded or the page's process ended: then the view has
    // nothing to show.
    virtual QWidget *createView(const QUrl &address, QWidget *parent, std::function<void(bool)> shown) = 0;
};

#define WebBannerFactory_iid "caici.WebBannerFactory/1.0"
Q_DECLARE_INTERFACE(WebBannerFactory, WebBannerFactory_iid)
