#pragma once

#include <QUrl>

class QWidget;

// The light view of the banner page across the top of the main window: the
// page at `address` in a text view at medium text size. It needs nothing but
// Qt Widgets, so it shows from the window's first paint; the web view of the
// web banner plugin takes its place once its page has loaded, and it stays
// wherever that plugin or Qt WebEngine is missing.
QWidget *createLightBannerView(const QUrl &address, QWidget *parent);
