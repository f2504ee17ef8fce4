/*
 * Accepts local files dragged onto a window, or onto any widget listed with it, and passes their
 * paths to a receiver. One event filter watches drag-enter, drag-move and drop on each of these
 * widgets. A drag with no local file goes on to normal handling. The receiver runs from a
 * zero-delay timer after the drop event has returned.
 */
#include "wordbank/wordfiledrops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

QStringList localFiles(const QMimeData *data)
{
    QStringList paths;
    // Null data or data without URLs gives an empty list; only local-file URLs are kept.
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

} // namespace

WordFileDrops::WordFileDrops(QWidget *window, const QList<QWidget *> &alsoOn, Receiver receiver)
    : QObject(window)
    , m_receiver(std::move(receiver))
{
    window->setAcceptDrops(true);
    // The filter object is a child of the window, so it lasts as long as the window does.
    window->installEventFilter(this);
    for (QWidget *widget : alsoOn)
        widget->installEventFilter(this);
}

bool WordFileDrops::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (localFiles(drag->mimeData()).isEmpty())
            break;
        drag->acceptProposedAction();
        // The event is consumed so the widget under the cursor does not refuse the drag.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList paths = localFiles(drop->mimeData());
        if (paths.isEmpty())
            break;
        drop->acceptProposedAction();
        // The paths are copied into the call, which runs after the drop has finished; with this
        // object as the context, the call is dropped if the object is destroyed first.
        QTimer::singleShot(0, this, [this, paths] { m_receiver(paths); });
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
