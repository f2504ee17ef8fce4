#pragma once

#include <QMargins>

#include <optional>

class QByteArray;
class QWidget;

// The frame an X11 window manager says it draws around a top-level window
// (its _NET_FRAME_EXTENTS), read from the window each time it is asked: Qt
// keeps the frame it read first, which may be from before the window manager
// had set it. Nothing on another window system, or before the window manager
// has said.
std::optional<QMargins> x11FrameExtents(const QWidget *window);

// Whether a native event that a window received says that the window manager
// has set or changed the window's frame extents.
bool isX11FrameExtentsChange(const QByteArray &eventType, const void *message);
