/*
 * Shows the words of a round in a RecapGrid, lets each outcome be turned, and reports the result.
 * The constructor copies the round's info and keeps each row's outcome as played in m_asPlayed.
 * flip changes m_info.words, mirrors the change in the grid and the points label, and emits
 * pointsChanged. confirm and willBeDestroyed both go through commit, whose m_committed flag lets
 * confirmed be emitted once and stops any later flip. Keys reach keyPressEvent directly or through
 * the grid's event filter. layOut sizes every text from the window's height and runs at
 * construction, on resize and after full screen is prepared.
 */
#include "match/roundreviewwindow.h"

#include "game/recapgrid.h"
#include "match/roomtext.h"
#include "match/roundtally.h"
#include "platform/heldkeys.h"
#include "platform/windowplacement.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// The current row is marked by a pale background; its ✓ or ✗ keeps its colour.
class CurrentRowDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->palette.setColor(QPalette::Highlight, QColor(0xcf, 0xe3, 0xfa));
        // Selected text takes the palette's ordinary text colour rather than the style's
        // highlighted-text colour.
        option->palette.setColor(QPalette::HighlightedText, option->palette.color(QPalette::Text));
    }
};

bool isConfirmKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageDown;
}

// The keys the review acts on wherever its focus is.
bool isReviewKey(int key)
{
    // Up, Down and PageUp are included so the grid's own navigation never acts on them, and moves
    // happen only through keyPressEvent.
    return isConfirmKey(key) || key == Qt::Key_Space || key == Qt::Key_B || key == Qt::Key_PageUp
           || key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace

RoundReviewWindow::RoundReviewWindow(const RoundReviewInfo &info, QWidget *owner)
    : ProgramWindow(owner)
    , m_info(info)
{
    // m_asPlayed is taken before any flip and indexed by row. flippedOutcome needs it to know
    // whether ○ belongs to a row's cycle.
    for (const ShownWord &shown : info.words)
        m_asPlayed.append(shown.outcome);
    setObjectName(QStringLiteral("roundreviewwindow"));
    setWindowTitle(QStringLiteral("本轮回顾"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedOuterSize(800, 600);
    paintWhite(this);

    duiming = roomLabel("duiming", info.team.colour, this);
    setRoomText(duiming, info.team.name);
    lunci = roomLabel("lunci", Qt::black, this);
    setRoomText(lunci, QStringLiteral("第%1轮").arg(info.round));
    defen = roomLabel("defen", Qt::black, this);
    huiguliebiao = new RecapGrid(info.words, this);
    huiguliebiao->setObjectName(QStringLiteral("huiguliebiao"));
    huiguliebiao->setAccessibleName(QStringLiteral("本轮回顾"));
    huiguliebiao->setItemDelegate(new CurrentRowDelegate(huiguliebiao));
    huiguliebiao->setSelectionMode(QAbstractItemView::SingleSelection);
    huiguliebiao->setFocusPolicy(Qt::StrongFocus);
    // Plain review keys pressed while the grid has the focus are taken from it and handled by the
    // window.
    huiguliebiao->installEventFilter(this);
    // An empty round leaves the grid with no current row. currentRow() is then -1, which flip
    // rejects.
    if (!info.words.isEmpty())
        huiguliebiao->setCurrentRow(0);
    tishi = roomLabel("tishi", hintGrey(), this);
    setRoomText(tishi, QStringLiteral("点击或按空格改正 ✓ ✗，按 Enter 或 PageDown 确认"));
    querenbtn = roomButton("querenbtn", QStringLiteral("确认"), this);

    auto *top = new QHBoxLayout;
    top->addWidget(duiming);
    top->addSpacing(16);
    top->addWidget(lunci);
    top->addStretch(1);
    top->addWidget(defen);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(tishi, 1, Qt::AlignLeft | Qt::AlignVCenter);
    bottom->addWidget(querenbtn);
    auto *column = new QVBoxLayout(this);
    // The texts are sized from the window's height: the layout never asks
    // for more, or the window would grow with its own texts.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    column->addLayout(top);
    column->addWidget(huiguliebiao, 1);
    column->addLayout(bottom);
    setTabOrder(huiguliebiao, querenbtn);

    connect(huiguliebiao, &QListWidget::clicked, this, [this](const QModelIndex &index) { flip(index.row()); });
    connect(querenbtn, &QPushButton::clicked, this, &RoundReviewWindow::confirm);
    // showPoints runs before layOut because layOut fits defen to its text and uses defen's size
    // hint to find duiming's width.
    showPoints();
    layOut();
    huiguliebiao->setFocus();
}

void RoundReviewWindow::setFullScreenOn(QScreen *screen)
{
    prepareFullScreen(this, screen);
    layOut();
}

int RoundReviewWindow::points() const
{
    return roundPoints(m_info.words, m_info.skipPenalty);
}

void RoundReviewWindow::flip(int row)
{
    // After commit the words emitted by confirmed no longer change. A row of -1 comes from a grid
    // with no current row.
    if (m_committed || row < 0 || row >= m_info.words.size())
        return;
    // The outcome the round left the row at decides whether ○ is among its turns.
    ShownWord &shown = m_info.words[row];
    // For a row played as ○, the cycle runs ○ → ✓ → ✗ → ○. For a row played as ✓ or ✗, it runs ✓ →
    // ✗ → ✓.
    shown.outcome = flippedOutcome(shown.outcome, m_asPlayed.value(row));
    huiguliebiao->setOutcome(row, shown.outcome);
    // The turned row becomes current, so Space or B acts next on the row last clicked.
    huiguliebiao->setCurrentRow(row);
    showPoints();
    emit pointsChanged(points());
}

void RoundReviewWindow::confirm()
{
    commit();
    // commit comes first, so confirmed is emitted before the window closes. The commit in
    // willBeDestroyed then finds m_committed set and does nothing.
    close();
}

void RoundReviewWindow::commit()
{
    if (m_committed)
        return;
    m_committed = true;
    emit confirmed(m_info.words);
}

void RoundReviewWindow::willBeDestroyed()
{
    // Closed without "确认", the round still counts as it stands.
    commit();
}

void RoundReviewWindow::showPoints()
{
    setRoomText(defen, QStringLiteral("本轮得分：%1").arg(points()));
}

bool RoundReviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == huiguliebiao && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Presses with modifiers stay with the grid.
        if (isReviewKey(key->key()) && isPlainKey(key)) {
            keyPressEvent(key);
            return true;
        }
    }
    return ProgramWindow::eventFilter(watched, event);
}

void RoundReviewWindow::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (!isPlainKey(event)) {
        ProgramWindow::keyPressEvent(event);
        return;
    }
    // A key held down acts once; a held Esc closes this window and no other.
    if (HeldKeys::repeatsAHeldKey(event) && (isReviewKey(key) || key == Qt::Key_Escape)) {
        event->accept();
        return;
    }
    const int rows = int(m_info.words.size());
    const int current = huiguliebiao->currentRow();
    if (isConfirmKey(key)) {
        confirm();
    } else if (key == Qt::Key_Space || key == Qt::Key_B) {
        // Space on the focused "确认" button confirms, as pressing it would. Space anywhere else,
        // and B everywhere, turns the current row.
        if (key == Qt::Key_Space && querenbtn->hasFocus())
            confirm();
        else
            flip(current);
    } else if (key == Qt::Key_PageUp || key == Qt::Key_Down) {
        if (rows > 0) {
            // PageUp wraps and Down stops at the end. With 5 rows and row 4 current, PageUp gives
            // 0 and Down gives 4. From no current row (-1), both give row 0.
            const int next = key == Qt::Key_PageUp ? (current + 1) % rows : std::min(current + 1, rows - 1);
            huiguliebiao->setCurrentRow(next);
            // The focus returns to the grid even if it was on the button, so the next Space turns
            // a row.
            huiguliebiao->setFocus();
        }
    } else if (key == Qt::Key_Up) {
        if (rows > 0) {
            // Up stops at row 0. From -1 it also gives 0.
            huiguliebiao->setCurrentRow(std::max(current - 1, 0));
            huiguliebiao->setFocus();
        }
    } else {
        // Esc and every other plain key go to the base window.
        ProgramWindow::keyPressEvent(event);
        return;
    }
    event->accept();
}

void RoundReviewWindow::resizeEvent(QResizeEvent *event)
{
    ProgramWindow::resizeEvent(event);
    layOut();
}

void RoundReviewWindow::layOut()
{
    // Shares of the height: the team's name and the points a tenth, never
    // under a twelfth; the words as large as fit, up to a fourteenth.
    const int h = height();
    const int w = width();
    // At the 800×600 window size, the margin is 20 and the spacing 10. defen gets 266 pixels wide,
    // between 50 and 60 high. lunci gets 160 pixels, between 30 and 42. tishi gets 533 pixels,
    // between 10 and 16. The button text is 30, and the grid gets 15 and 42.
    const int margin = std::max(12, h / 30);
    layout()->setContentsMargins(margin, margin, margin, margin);
    layout()->setSpacing(std::max(6, h / 60));
    fitRoomText(defen, w / 3, h / 10, h / 12);
    fitRoomText(lunci, w / 5, h / 14, h / 20);
    // duiming is fitted after defen and lunci because it gets what they leave. The 32 covers the
    // 16-pixel spacing and the gaps between the top row's items.
    fitRoomText(duiming, w - 2 * margin - defen->sizeHint().width() - lunci->sizeHint().width() - 32, h / 10, h / 12);
    fitRoomText(tishi, w * 2 / 3, h / 36, 10);
    sizeRoomButton(querenbtn, std::max(14, h / 20));
    huiguliebiao->setPixelSizes(std::max(14, h / 40), std::max(14, h / 14));
}
