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

constexpr qsizetype seenKept = 8;

} // namespace

void HeldKeys::ensureInstalled()
{
    static QPointer<HeldKeys> installed;
    if (installed || !qApp)
        return;
    installed = new HeldKeys(qApp);
    qApp->installEventFilter(installed);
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

HeldKeys::Seen *HeldKeys::seen(const QKeyEvent *event, int type)
{
    for (qsizetype i = m_seen.size() - 1; i >= 0; --i) {
        Seen &entry = m_seen[i];
        if (entry.event == event && entry.type == type && entry.key == keyOf(event)
            && entry.timestamp == event->timestamp())
            return &entry;
    }
    return nullptr;
}

void HeldKeys::remember(const QKeyEvent *event, int type, bool repeat)
{
    m_seen.append({event, type, keyOf(event), event->timestamp(), repeat});
    if (m_seen.size() > seenKept)
        m_seen.removeFirst();
}

bool HeldKeys::isRepeat(QKeyEvent *event)
{
    // The same event passes the filter once for each object it is offered
    // to (the window, the focus, its parents): it is decided at the first.
    if (const Seen *entry = seen(event, event->type()))
        return entry->repeat;
    // A press first asks whether a shortcut may take it, then comes as a
    // press unless a shortcut took it: both are the same press.
    if (event->type() == QEvent::KeyPress && !m_seen.isEmpty()) {
        const Seen &last = m_seen.last();
        if (last.type == QEvent::ShortcutOverride && last.key == keyOf(event)
            && last.timestamp == event->timestamp()) {
            const bool repeat = last.repeat;
            m_seen.removeLast();
            remember(event, event->type(), repeat);
            return repeat;
        }
    }
    const bool repeat = m_repeats.press(keyOf(event), event->timestamp(), event->isAutoRepeat());
    remember(event, event->type(), repeat);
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
        if (!isRepeat(key))
            break;
        // Accepted, the press goes on as a key press instead of a shortcut;
        // no shortcut acts on a repeat.
        key->accept();
        return true;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isRepeat(key) || reachesTheFocus(key))
            break;
        return true;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (seen(key, QEvent::KeyRelease))
            break;
        m_repeats.release(keyOf(key), key->timestamp(), key->isAutoRepeat());
        remember(key, QEvent::KeyRelease, false);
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
