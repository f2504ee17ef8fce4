/*
 * Gives the main window's pressable labels and picture boxes their mouse handling, drawing and
 * accessible side. Each constructor installs, once per process, an accessibility factory that
 * wraps both kinds in PressableAccessible, whose Press action calls the same press() a left-button
 * press calls. A PictureBox holds either a pixmap or a file name; pictureSize() measures a file
 * lazily, pictureRect() centres and fits the picture, and paintEvent() caches a smoothly shrunk
 * copy in m_shrunk.
 */
#include "windows/main/controls.h"

#include <QAccessibleWidget>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The accessible side of a control that reacts to a press: its role, its
// text as its name unless a name was given, and the Press action.
class PressableAccessible final : public QAccessibleWidget
{
public:
    PressableAccessible(QWidget *widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The name falls back to the label's text only when no accessible name was set; a
        // PictureBox, or any other text kind, gets the base class's answer.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const auto *label = qobject_cast<const QLabel *>(widget()))
                return label->text();
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (isPressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        // Any other action, or Press on a box not set pressable, goes to the base class.
        if (actionName != pressAction() || !isPressable()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        if (auto *label = qobject_cast<PressLabel *>(widget()))
            label->press();
        else if (auto *picture = qobject_cast<PictureBox *>(widget()))
            picture->press();
    }

private:
    // Asked each time: the interface may be made before the control is set up.
    bool isPressable() const
    {
        if (const auto *picture = qobject_cast<const PictureBox *>(widget()))
            return picture->isPressable();
        return qobject_cast<const PressLabel *>(widget()) != nullptr;
    }
};

// Returning null lets Qt build the usual interface for every object that is neither control; a
// PictureBox always gets the Graphic role.
QAccessibleInterface *controlAccessible(const QString &, QObject *object)
{
    if (auto *label = qobject_cast<PressLabel *>(object))
        return new PressableAccessible(label, label->accessibleRole());
    if (auto *picture = qobject_cast<PictureBox *>(object))
        return new PressableAccessible(picture, QAccessible::Graphic);
    return nullptr;
}

void installControlAccessibility()
{
    // The static's initializer runs once, so the factory is installed once however many controls
    // are made.
    static const bool installed = [] {
        QAccessible::installFactory(controlAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

PressLabel::PressLabel(const QString &text, QAccessible::Role role, QWidget *parent)
    : QLabel(text, parent), m_role(role)
{
    installControlAccessibility();
    setFocusPolicy(Qt::NoFocus);
}

void PressLabel::mousePressEvent(QMouseEvent *event)
{
    // Only the left button presses; other buttons keep QLabel's handling.
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    event->accept();
    press();
}

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
    installControlAccessibility();
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    m_fileName.clear();
    // A pixmap's size is known at once, so it counts as measured; a null pixmap gives an invalid
    // size, which pictureRect() treats as no picture.
    m_natural = picture.isNull() ? QSize() : picture.deviceIndependentSize().toSize();
    m_measured = true;
    m_shrunk = QPixmap();
    update();
}

void PictureBox::setPictureFile(const QString &fileName)
{
    m_picture = QPixmap();
    m_fileName = fileName;
    m_natural = QSize();
    m_measured = false;
    m_shrunk = QPixmap();
    update();
}

QSize PictureBox::pictureSize() const
{
    // Only the file's header is read here; reading any picture the first
    // time also loads Qt's image plugins.
    if (!m_measured) {
        // An unreadable file gives an invalid size, which is kept and not retried until the next
        // setPictureFile().
        m_natural = QImageReader(m_fileName).size();
        m_measured = true;
    }
    return m_natural;
}

QRect PictureBox::pictureRect() const
{
    const QSize natural = pictureSize();
    if (!natural.isValid() || natural.isEmpty())
        return {};
    QSize drawn = natural;
    // Only shrinks: 400×300 in a 280×200 box becomes 266×200 at (7, 0); a smaller picture keeps
    // its size, centred.
    if (drawn.width() > width() || drawn.height() > height())
        drawn = natural.scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    const QRect target = pictureRect();
    if (target.isEmpty())
        return;
    // Shrunk once per size with a smooth filter: painting a large picture
    // straight into a small rectangle leaves it jagged.
    const qreal ratio = devicePixelRatioF();
    // The cache is in device pixels: at ratio 1.5 a 266×200 rectangle needs 399×300.
    const QSize pixels = (QSizeF(target.size()) * ratio).toSize();
    // A resize or a screen with another ratio changes this size and rebuilds the cache; otherwise
    // it is reused.
    if (m_shrunk.size() != pixels) {
        if (m_fileName.isEmpty()) {
            m_shrunk = m_picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        } else {
            QImageReader reader(m_fileName);
            reader.setScaledSize(pixels);
            // The best quality also makes the reader finish with a smooth filter.
            reader.setQuality(100);
            QImage image = reader.read();
            // When the reader returns another size than asked, the image is scaled here to match.
            if (!image.isNull() && image.size() != pixels)
                image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_shrunk = QPixmap::fromImage(std::move(image));
        }
        m_shrunk.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.drawPixmap(target.topLeft(), m_shrunk);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    press();
}
