/*
 * Reads a top-level window's frame extents directly from the X server over Qt's xcb connection,
 * and recognises the property notifications that announce a change. Both functions look up the
 * connection on each call and share the atom from frameExtentsAtom, which is cached per
 * connection. When Qt lacks xcb or CAICI_HAVE_XCB is not defined, both report nothing.
 */
#include "platform/x11frame.h"

#include <QByteArray>
#include <QWidget>
#include <QtGui/qtguiglobal.h>

#if defined(CAICI_HAVE_XCB) && QT_CONFIG(xcb)
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

xcb_connection_t *x11Connection()
{
    // Null when there is no application object or the platform is not X11.
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The atom's number, asked of the server once.
xcb_atom_t frameExtentsAtom(xcb_connection_t *connection)
{
    static xcb_connection_t *askedOf = nullptr;
    static xcb_atom_t atom = XCB_ATOM_NONE;
    // A new connection asks again; the same one reuses the answer, even XCB_ATOM_NONE.
    if (connection == askedOf)
        return atom;
    static constexpr char name[] = "_NET_FRAME_EXTENTS";
    // Interning with only_if_exists false has the server create the atom if needed. The reply is
    // allocated by xcb and freed with std::free; a failed request caches XCB_ATOM_NONE for this
    // connection.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, sizeof name - 1, name), nullptr),
        &std::free);
    askedOf = connection;
    atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    return atom;
}

} // namespace

std::optional<QMargins> x11FrameExtents(const QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    // internalWinId() creates no native window, so a window not yet shown reports nothing.
    if (!connection || !window->internalWinId())
        return std::nullopt;
    const xcb_atom_t atom = frameExtentsAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    // Offset 0, at most four 32-bit units, CARDINAL only, property not deleted.
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, false, id, atom, XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    // An unset property comes back with type NONE; exactly 16 bytes are accepted.
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32
        || xcb_get_property_value_length(reply.get()) != 4 * sizeof(quint32))
        return std::nullopt;
    // Left, right, top, bottom.
    const auto *extents = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    // QMargins takes left, top, right, bottom, so {2, 2, 30, 4} becomes left 2, top 30, right 2,
    // bottom 4.
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

bool isX11FrameExtentsChange(const QByteArray &eventType, const void *message)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The high bit marks events sent by another client; masking it counts those too.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    xcb_connection_t *connection = x11Connection();
    // Only the atom is compared, not which window the notification concerns.
    return connection
        && static_cast<const xcb_property_notify_event_t *>(message)->atom == frameExtentsAtom(connection);
}

#else

std::optional<QMargins> x11FrameExtents(const QWidget *)
{
    return std::nullopt;
}

bool isX11FrameExtentsChange(const QByteArray &, const void *)
{
    return false;
}

#endif
