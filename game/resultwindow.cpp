#include "game/resultwindow.h"

#include "app/gamestate.h"
#include "game/gamefont.h"
#include "game/recapgrid.h"
#include "game/recaplist.h"
#include "game/results.h"
#include "platform/windowplacement.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace {

QLabel *resultLabel(const char *name, const QRect &geometry, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("标签"), parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(geometry);
    label->setFont(heitiBold(14));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(false);
    label->setFocusPolicy(Qt::NoFocus);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

// The height of the window without the round's words, and the most it
// grows to with them.
constexpr int plainHeight = 250;
constexpr int tallestHeight = 600;
// The round's words start below the last label and keep its left edge.
const QRect recapPlace(72, 176, 268, 0);

} // namespace

ResultWindow::ResultWindow(QWidget *owner, const RoundHistory &history)
    : ProgramWindow(owner)
    , m_history(history)
{
    setObjectName(QStringLiteral("resultwindow"));
    setWindowTitle(QStringLiteral("结果页"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedOuterSize(380, plainHeight);

    zonggong = resultLabel("zonggong", QRect(72, 40, 208, 32), this);
    zhengque = resultLabel("zhengque", QRect(72, 85, 200, 32), this);
    caizhonglv = resultLabel("caizhonglv", QRect(72, 128, 208, 32), this);

    if (history.isEmpty())
        return;
    // The list takes the room the window grows by, so whatever frame the
    // desktop draws, the space under it stays as under the labels before.
    huiguliebiao = new RecapList(history, recapPlace.width(), this);
    huiguliebiao->setObjectName(QStringLiteral("huiguliebiao"));
    const int outerHeight = qMin(tallestHeight, plainHeight + huiguliebiao->fullHeight());
    huiguliebiao->setGeometry(recapPlace.adjusted(0, 0, 0, outerHeight - plainHeight));
    setFixedOuterSize(380, outerHeight);
}

void ResultWindow::created()
{
    const GameState &state = gameState();
    zonggong->setText(answeredText(state.answered));
    zhengque->setText(correctText(state.correct));
    caizhonglv->setText(hitRateText(state.correct, state.answered));
    if (windowState() & Qt::WindowFullScreen)
        layOutFullScreen();
}

void ResultWindow::setFullScreenOn(QScreen *screen)
{
    if (!screen)
        return;
    if (huiguliebiao && !m_roomWords) {
        // The words in columns across the screen instead of one list.
        m_roomWords = new RecapGrid(m_history, this);
        m_roomWords->setObjectName(QStringLiteral("huiguliebiao"));
        m_roomWords->setAccessibleName(QStringLiteral("本轮词语"));
        m_roomWords->setFocusPolicy(Qt::NoFocus);
        m_roomWords->setSelectionMode(QAbstractItemView::NoSelection);
        delete huiguliebiao;
        huiguliebiao = nullptr;
    }
    prepareFullScreen(this, screen);
    layOutFullScreen();
}

void ResultWindow::resizeEvent(QResizeEvent *event)
{
    ProgramWindow::resizeEvent(event);
    if (windowState() & Qt::WindowFullScreen)
        layOutFullScreen();
}

void ResultWindow::layOutFullScreen()
{
    // The three lines a twelfth of the height each, one under the other and
    // left-aligned as in the window, the block centred across; the words
    // fill what is left below them.
    const int h = height();
    const int w = width();
    const int margin = h / 20;
    int size = h / 12;
    int widest = 0;
    QList<QLabel *> lines{zonggong, zhengque, caizhonglv};
    for (;;) {
        widest = 0;
        for (QLabel *line : lines)
            widest = std::max(widest, QFontMetrics(heitiBold(size)).horizontalAdvance(line->text()));
        if (widest <= w - 2 * margin || size <= 14)
            break;
        --size;
    }
    const int lineHeight = QFontMetrics(heitiBold(size)).height();
    const int left = std::max(margin, (w - widest) / 2);
    int top = margin;
    for (QLabel *line : lines) {
        line->setFont(heitiBold(size));
        line->setGeometry(left, top, std::min(widest + 1, w - left), lineHeight);
        top += lineHeight;
    }
    if (m_roomWords) {
        m_roomWords->setGeometry(margin, top + margin / 2, w - 2 * margin, std::max(0, h - top - margin / 2 - margin));
        m_roomWords->setPixelSizes(std::max(14, h / 40), std::max(14, h / 14));
    }
}
