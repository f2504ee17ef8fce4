#pragma once

#include "windows/main/webbannerfactory.h"

#include <QObject>

// The web banner plugin: the banner page in a Qt WebEngine view.
class WebBannerPlugin final : public QObject, public WebBannerFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebBannerFactory_iid)
    Q_INTERFACES(WebBannerFactory)
public:
    QWidget *createView(const QUrl &address, QWidget *parent, std::function<void(bool)> shown) override;
};
