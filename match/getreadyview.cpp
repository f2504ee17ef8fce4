#include "match/getreadyview.h"

#include "game/gamefont.h"
#include "match/roomtext.h"
#include "platform/heldkeys.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

bool startsTheCount(int key)
{
    switch (key) {
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

// The game's own keys that must not act behind this screen: the answers and
// the pause. F11, M and Esc still reach the window.
bool keptFromTheGame(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_B:
    case Qt::Key_Period:
    case Qt::Key_Space:
        return true;
    default:
        return startsTheCount(key);
    }
}

QString decksText(const GetReadyInfo &info)
{
    QString text = info.decks.isEmpty() ? QStringLiteral("全部") : info.decks.join(QStringLiteral("、"));
    if (!info.difficulty.isEmpty() && info.difficulty != QStringLiteral("全部"))
        text += QStringLiteral(" · ") + info.difficulty;
    return text;
}

} // namespace

GetReadyView::GetReadyView(const GetReadyInfo &info, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("getreadyview"));
    setAccessibleName(QStringLiteral("准备"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    paintWhite(this);

    duiming = roomLabel("duiming", info.team.colour, this);
    setRoomText(duiming, info.team.name);
    lunci = roomLabel("lunci", Qt::black, this);
    setRoomText(lunci, QStringLiteral("第%1轮").arg(info.round));
    cizu = roomLabel("cizu", hintGrey(), this);
    setRoomText(cizu, decksText(info));
    tishi = roomLabel("tishi", hintGrey(), this);
    setRoomText(tishi, QStringLiteral("按 PageDown 开始"));
    // The numbers look as the game's countdown does: red, bold 黑体.
    daoshu = roomLabel("daoshu", Qt::red, this);
    daoshu->setVisible(false);

    auto *column = new QVBoxLayout(this);
    // The texts are sized from the height the view is given: the layout
    // never asks for more, or the view would grow with its own texts.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    column->setSpacing(0);
    column->addStretch(2);
    column->addWidget(duiming);
    column->addWidget(lunci);
    column->addWidget(cizu);
    column->addStretch(1);
    column->addWidget(tishi);
    column->addWidget(daoshu);
    column->addStretch(2);

    jishiqi = new QTimer(this);
    jishiqi->setObjectName(QStringLiteral("jishiqi"));
    jishiqi->setInterval(1000);
    jishiqi->setTimerType(Qt::PreciseTimer);
    connect(jishiqi, &QTimer::timeout, this, &GetReadyView::tick);

    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
    raise();
    layOut();
}

void GetReadyView::start()
{
    if (m_count > 0 || m_over)
        return;
    m_count = 3;
    tishi->setVisible(false);
    showCount();
    jishiqi->start();
    emit countStarted();
    emit counted(m_count);
}

void GetReadyView::tick()
{
    if (m_count <= 0)
        return;
    --m_count;
    if (m_count > 0) {
        showCount();
        emit counted(m_count);
        return;
    }
    jishiqi->stop();
    m_over = true;
    emit roundMayBegin();
}

void GetReadyView::showCount()
{
    setRoomText(daoshu, QString::number(m_count));
    daoshu->setVisible(true);
}

bool GetReadyView::event(QEvent *event)
{
    // The window behind may have shortcuts for these keys (the game's
    // answers): while this screen shows, they are its own.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isPlainKey(key) && keptFromTheGame(key->key())) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void GetReadyView::keyPressEvent(QKeyEvent *event)
{
    if (keptFromTheGame(event->key()) && isPlainKey(event)) {
        // Held down, a key starts the count once and never skips it.
        if (!HeldKeys::repeatsAHeldKey(event) && startsTheCount(event->key()))
            start();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GetReadyView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        start();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void GetReadyView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

bool GetReadyView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void GetReadyView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void GetReadyView::layOut()
{
    // Shares of the height: the team's name a sixth (never under a twelfth,
    // however long), the round a twelfth, the numbers a quarter.
    const int h = height();
    const int w = width() * 9 / 10;
    fitRoomText(duiming, w, h / 6, h / 12);
    fitRoomText(lunci, w, h / 12, h / 16);
    cizu->setText(cizu->accessibleName());
    fitRoomText(cizu, w, h / 20, h / 40);
    fitRoomText(tishi, w, h / 14, h / 28);
    QFont count = heitiBold(std::max(1, h / 4));
    daoshu->setFont(count);
    daoshu->setMinimumHeight(QFontMetrics(count).height());
    // Many decks: what does not fit ends in "…", and is read out whole.
    cizu->setText(QFontMetrics(cizu->font()).elidedText(cizu->accessibleName(), Qt::ElideRight, w));
}
