#include "platform/heldkeys.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWindow>

namespace {

// Keys that close, accept or click: a repeat of them never reaches anything.
bool actsOnWindows(int key)
{
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        return true;
    default:
        return false;
    }
}

// Controls where holding a key to type, erase or move along is expected.
bool takesRepeats(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
           || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
           || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractItemView *>(widget)
           || qobject_cast<const QAbstractSlider *>(widget);
}

} // namespace

namespace {
QPointer<HeldKeys> &installedFilter()
{
    static QPointer<HeldKeys> installed;
    return installed;
}
} // namespace

void HeldKeys::ensureInstalled()
{
    QPointer<HeldKeys> &installed = installedFilter();
    if (installed || !qApp)
        return;
    installed = new HeldKeys(qApp);
    qApp->installEventFilter(installed);
}

bool HeldKeys::repeatsAHeldKey(const QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return true;
    const HeldKeys *filter = installedFilter();
    if (!filter)
        return false;
    const Decided &last = filter->m_last;
    return event == last.event && event->type() == last.type && keyOf(event) == last.key
           && event->timestamp() == last.timestamp && last.repeat;
}

HeldKeys::HeldKeys(QObject *parent)
    : QObject(parent)
{
}

quint32 HeldKeys::keyOf(const QKeyEvent *event)
{
    // The key itself where the window system names it, so that a key held
    // with a modifier changing its meaning is still one key.
    if (event->nativeScanCode() != 0)
        return event->nativeScanCode() | 0x80000000u;
    return quint32(event->key());
}

bool HeldKeys::isSameEvent(const QObject *watched, const QKeyEvent *event) const
{
    // Offered on to another object: the widget in the window that had it, a
    // parent of the widget that had it, or what a widget forwards it to (a
    // web view's own window). A new event of the same key at the same place
    // is a new press or release, even if it reuses the same memory.
    return event == m_last.event && event->type() == m_last.type && keyOf(event) == m_last.key
           && event->timestamp() == m_last.timestamp && event->isAutoRepeat() == m_last.markedAsRepeat
           && watched != m_last.receiver;
}

void HeldKeys::remember(QObject *watched, const QKeyEvent *event, bool repeat)
{
    m_last = {event, int(event->type()), keyOf(event), event->timestamp(), event->isAutoRepeat(), watched, repeat};
}

bool HeldKeys::isRepeat(QObject *watched, QKeyEvent *event)
{
    if (isSameEvent(watched, event)) {
        m_last.receiver = watched;
        return m_last.repeat;
    }
    bool repeat = false;
    // A press first asks whether a shortcut takes it, then comes as a key
    // press unless one did: both are the same press.
    if (event->type() == QEvent::KeyPress && m_pending.event && m_pending.key == keyOf(event)
        && m_pending.timestamp == event->timestamp())
        repeat = m_pending.repeat;
    else
        repeat = m_repeats.press(keyOf(event), event->timestamp(), event->isAutoRepeat());
    m_pending = {};
    if (event->type() == QEvent::ShortcutOverride)
        m_pending = {event, int(event->type()), keyOf(event), event->timestamp(), event->isAutoRepeat(), watched, repeat};
    remember(watched, event, repeat);
    return repeat;
}

bool HeldKeys::reachesTheFocus(const QKeyEvent *event)
{
    return !actsOnWindows(event->key()) && takesRepeats(QApplication::focusWidget());
}

bool HeldKeys::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isRepeat(watched, key))
            break;
        // Accepted, the press goes on as a key press instead of a shortcut;
        // no shortcut acts on a repeat.
        key->accept();
        return true;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isRepeat(watched, key) || reachesTheFocus(key))
            break;
        return true;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isSameEvent(watched, key)) {
            m_last.receiver = watched;
            break;
        }
        m_pending = {};
        m_repeats.release(keyOf(key), key->timestamp(), key->isAutoRepeat());
        remember(watched, key, false);
        break;
    }
    case QEvent::ApplicationStateChange:
        if (QGuiApplication::applicationState() != Qt::ApplicationActive)
            m_repeats.forgetAll();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
