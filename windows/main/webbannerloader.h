#pragma once

#include <QString>

class WebBannerFactory;

// Where the web banner plugin is, seen from the program's folder
// `programFolder`: in its plugins/ folder, as in the build folder, or where
// an installation puts it beside the program's other files. The first of
// them that holds the plugin's file; empty when neither does.
QString webBannerPluginPath(const QString &programFolder);

// Loads the web banner plugin found from the program's folder (the current
// directory). Null when there is none, or when it cannot be loaded: Qt
// WebEngine missing on this system, or a plugin of another build. Loading
// it takes a while: the main window asks only after its first paint.
WebBannerFactory *loadWebBannerPlugin();
