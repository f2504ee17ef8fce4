#include "game/resultwindow.h"

#include "app/gamestate.h"
#include "game/gamefont.h"
#include "game/recaplist.h"
#include "game/results.h"

#include <QLabel>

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
}
