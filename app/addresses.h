#pragma once

#include <QUrl>

// The game's own pages, reached by their file address: shipped in the "pages"
// folder beside the program, or in share/caici/pages for an installed one
// (platform/locations.h). Beside the program each address is built from the
// current directory when it is asked for, so it always names the folder the
// program runs from.

// The banner shown across the top of the main window.
QUrl bannerPageAddress();
// The publisher's home page: what the game is and how to play it.
QUrl homePageAddress();
// How to support the game: send good words, report problems, tell friends.
QUrl supportPageAddress();

// The publisher's home page as the main window's caption names it: a short
// address, the same wherever the program lies, never a folder of this
// machine.
QString homePageShortAddress();
