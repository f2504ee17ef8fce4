/*
 * Shows each team's points for every round and its total, ranked when the match is final, with
 * buttons for the next round, a tie-break round and ending the match. The constructor sums the
 * totals, ranks them with standingsOf and decides the number of round columns. It builds the
 * heading, fills m_rows (the header row first, then one Row per team) and makes the buttons.
 * layOut places every label and button by hand from the window's size, at construction, on resize
 * and after full screen is prepared. choose is the single way out: it sets m_chosen, emits one of
 * three signals, then closes. Keys reach keyPressEvent directly or through the buttons' event
 * filter.
 */
#include "match/scoreboardwindow.h"

#include "game/gamefont.h"
#include "match/roomtext.h"
#include "platform/heldkeys.h"
#include "platform/windowplacement.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <numeric>

namespace {

QColor leaderGold()
{
    return QColor(0xb0, 0x80, 0x00);
}

QColor headerGrey()
{
    return QColor(0x50, 0x50, 0x50);
}

int totalOf(const TeamScore &score)
{
    // A team with no rounds yet totals 0.
    return std::accumulate(score.rounds.begin(), score.rounds.end(), 0);
}

bool choosesTheFocused(int key)
{
    // Right and Down choose as Enter and PageDown do.
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageDown || key == Qt::Key_Right
           || key == Qt::Key_Down;
}

bool movesTheFocus(int key)
{
    // Left and Up move forward like PageUp, because moveFocus only steps to the next button.
    return key == Qt::Key_PageUp || key == Qt::Key_B || key == Qt::Key_Left || key == Qt::Key_Up;
}

QFont plainFont(int pixelSize)
{
    QFont font = heitiBold(pixelSize);
    // The same family at plain weight, for the header row and the round points.
    font.setBold(false);
    return font;
}

int advance(const QFont &font, const QString &text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace

ScoreboardWindow::ScoreboardWindow(const ScoreboardInfo &info, QWidget *owner)
    : ProgramWindow(owner)
    , m_info(info)
{
    setObjectName(QStringLiteral("scoreboardwindow"));
    setWindowTitle(QStringLiteral("比分"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedOuterSize(800, 600);
    paintWhite(this);

    QList<int> totals;
    int played = 0;
    for (const TeamScore &score : m_info.teams) {
        totals.append(totalOf(score));
        // played is the most rounds any one team has.
        played = std::max(played, int(score.rounds.size()));
    }
    m_standings = standingsOf(totals);
    // The 0 keeps the count from going negative.
    m_columns = std::max({m_info.roundsPerTeam, played, 0});
    // A tie-break played before any team has more rounds than planned still gets its own column.
    // With 3 rounds planned and 3 played, there are 4 columns, the last headed "加赛".
    if (m_info.tieBreakPlayed && played <= m_info.roundsPerTeam)
        m_columns = m_info.roundsPerTeam + 1;

    biaoti = roomLabel("biaoti", Qt::black, this);
    huoshengdui = roomLabel("huoshengdui", Qt::black, this);
    huoshengdui->setVisible(false);
    if (!isFinal()) {
        setRoomText(biaoti, QStringLiteral("比分"));
    } else if (m_standings.tied() || m_info.teams.isEmpty()) {
        setRoomText(biaoti, QStringLiteral("平局"));
    } else {
        const TeamBadge &winner = m_info.teams[m_standings.leaders.first()].team;
        setRoomText(biaoti, QStringLiteral("获胜："));
        setRoomText(huoshengdui, winner.name);
        QPalette palette = huoshengdui->palette();
        palette.setColor(QPalette::WindowText, winner.colour);
        huoshengdui->setPalette(palette);
        huoshengdui->setVisible(true);
        // Read as one line: "获胜：红队".
        biaoti->setAccessibleName(QStringLiteral("获胜：") + winner.name);
    }

    fillTable();

    // No next-round button appears when nextTeam is past the last team.
    if (!isFinal() && m_info.nextTeam < m_info.teams.size()) {
        xiayilunbtn = roomButton("xiayilunbtn",
                                 QStringLiteral("下一轮：") + m_info.teams[m_info.nextTeam].team.name, this);
        connect(xiayilunbtn, &QPushButton::clicked, this, [this] { choose(xiayilunbtn); });
    }
    // The tie-break button appears only at a final that is tied and has had no tie-break yet.
    if (!tieBreakTeams().isEmpty()) {
        jiasaibtn = roomButton("jiasaibtn", QStringLiteral("加赛一轮"), this);
        connect(jiasaibtn, &QPushButton::clicked, this, [this] { choose(jiasaibtn); });
    }
    jieshubtn = roomButton("jieshubtn", QStringLiteral("结束比赛"), this);
    connect(jieshubtn, &QPushButton::clicked, this, [this] { choose(jieshubtn); });
    // jieshubtn is always made, so the list is never empty and first() is safe. The focus starts
    // on the first of next round, tie-break and end that exists.
    const QList<QPushButton *> all = buttons();
    for (int i = 1; i < all.size(); ++i)
        setTabOrder(all[i - 1], all[i]);
    for (QPushButton *button : all)
        button->installEventFilter(this);
    all.first()->setFocus();
    layOut();
}

void ScoreboardWindow::setFullScreenOn(QScreen *screen)
{
    prepareFullScreen(this, screen);
    layOut();
}

QList<int> ScoreboardWindow::tieBreakTeams() const
{
    if (!isFinal() || m_info.tieBreakPlayed || !m_standings.tied())
        return {};
    return m_standings.leaders;
}

QList<QPushButton *> ScoreboardWindow::buttons() const
{
    QList<QPushButton *> all;
    // The order is fixed: next round, tie-break, end. Buttons left null are skipped.
    for (QPushButton *button : {xiayilunbtn, jiasaibtn, jieshubtn}) {
        if (button)
            all.append(button);
    }
    return all;
}

void ScoreboardWindow::fillTable()
{
    // Cells carry no object name. `spoken`, when given, replaces the accessible name that
    // setRoomText gave.
    auto cell = [this](const QColor &colour, const QString &text, const QString &spoken = {}) {
        QLabel *label = roomLabel("", colour, this);
        setRoomText(label, text);
        if (!spoken.isEmpty())
            label->setAccessibleName(spoken);
        return label;
    };

    Row header;
    header.mark = cell(headerGrey(), QString());
    header.name = cell(headerGrey(), QStringLiteral("队伍"));
    for (int round = 1; round <= m_columns; ++round) {
        const bool tieBreak = round > m_info.roundsPerTeam;
        // Each header cell keeps its long heading ("第N轮" or "加赛") as its accessible name. layOut
        // reads it back when it switches between long and short headings.
        header.rounds.append(cell(headerGrey(), tieBreak ? QStringLiteral("加赛") : QStringLiteral("第%1轮").arg(round)));
    }
    header.total = cell(headerGrey(), QStringLiteral("总分"));
    header.name->setObjectName(QStringLiteral("biaotou"));
    m_rows.append(header);

    QList<int> order(m_info.teams.size());
    std::iota(order.begin(), order.end(), 0);
    // Rows stay in turn order until the match is final.
    if (isFinal())
        order = m_standings.order;
    for (int team : order) {
        const TeamScore &score = m_info.teams[team];
        Row row;
        row.team = team;
        if (isFinal()) {
            const int place = m_standings.places[team];
            // Every team placed first gets a gold ★, so tied leaders all get one. Every other team
            // shows its place number in grey. Both are read as "第N名".
            row.mark = cell(place == 1 ? leaderGold() : headerGrey(), place == 1 ? QStringLiteral("★") : QString::number(place),
                            QStringLiteral("第%1名").arg(place));
        } else {
            const bool leads = m_standings.leaders.contains(team);
            // Before any points, every total is 0, so every team leads and gets ★.
            row.mark = cell(leaderGold(), leads ? QStringLiteral("★") : QString(), leads ? QStringLiteral("领先") : QString());
        }
        row.name = cell(score.team.colour, score.team.name);
        // The object names follow the turn index, not the row's position in the table.
        row.name->setObjectName(QStringLiteral("duiming%1").arg(team + 1));
        row.name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        for (int round = 0; round < m_columns; ++round) {
            const bool played = round < score.rounds.size();
            // A round not yet played shows a dash, read as "未赛".
            row.rounds.append(cell(Qt::black, played ? QString::number(score.rounds[round]) : QStringLiteral("–"),
                                   played ? QString() : QStringLiteral("未赛")));
        }
        row.total = cell(Qt::black, QString::number(totalOf(score)));
        row.total->setObjectName(QStringLiteral("zongfen%1").arg(team + 1));
        m_rows.append(row);
    }
    // The "队伍" heading lines up with the left-aligned names below it.
    m_rows.first().name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ScoreboardWindow::choose(QPushButton *button)
{
    // A second click or key before the window is gone emits nothing.
    if (m_chosen)
        return;
    m_chosen = true;
    if (button == xiayilunbtn)
        emit nextRoundChosen();
    else if (button == jiasaibtn)
        emit tieBreakChosen(tieBreakTeams());
    else
        emit endMatchChosen();
    close();
}

void ScoreboardWindow::moveFocus()
{
    const QList<QPushButton *> all = buttons();
    // If the focus is on no button, indexOf gives -1, taken as 0, so the second button gets the
    // focus. With three buttons and the focus on the last, (2 + 1) % 3 moves it to the first.
    const int at = std::max(0, int(all.indexOf(qobject_cast<QPushButton *>(focusWidget()))));
    all[(at + 1) % all.size()]->setFocus(Qt::TabFocusReason);
}

bool ScoreboardWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A button would take the arrows for itself: here they choose and move
    // as everywhere on the board.
    if (event->type() == QEvent::KeyPress && buttons().contains(qobject_cast<QPushButton *>(watched))) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((choosesTheFocused(key->key()) || movesTheFocus(key->key())) && isPlainKey(key)) {
            keyPressEvent(key);
            return true;
        }
    }
    return ProgramWindow::eventFilter(watched, event);
}

void ScoreboardWindow::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (!isPlainKey(event)) {
        ProgramWindow::keyPressEvent(event);
        return;
    }
    const bool ours = choosesTheFocused(key) || movesTheFocus(key) || key == Qt::Key_Escape;
    // A key held down acts once; a held Esc closes this window and no other.
    if (ours && HeldKeys::repeatsAHeldKey(event)) {
        event->accept();
        return;
    }
    if (choosesTheFocused(key)) {
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        // With no button focused, the first one is chosen.
        choose(buttons().contains(focused) ? focused : buttons().first());
    } else if (movesTheFocus(key)) {
        moveFocus();
    } else {
        // Esc and other plain keys go to the base window.
        ProgramWindow::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ScoreboardWindow::resizeEvent(QResizeEvent *event)
{
    ProgramWindow::resizeEvent(event);
    layOut();
}

void ScoreboardWindow::layOut()
{
    const int w = width();
    const int h = height();
    // The count excludes the header row and is at least 1, so the divisions below are safe.
    const int teamCount = std::max(1, int(m_rows.size()) - 1);
    const int margin = std::max(10, h / 80);
    const int gap = std::max(6, h / 120);

    // The heading: the winner's name read from afar, "比分" smaller. With
    // many teams the room goes to their rows.
    const int headingSize = std::max(16, !isFinal() ? h / 20 : teamCount <= 4 ? h / 9 : h / 12);
    const QFont heading = heitiBold(headingSize);
    const int headingHeight = QFontMetrics(heading).height();
    biaoti->setFont(heading);
    huoshengdui->setFont(heading);
    // The two heading labels are centred together as one line. The winner's name is clipped to
    // what is left of the width.
    const int headingWidth = advance(heading, biaoti->text())
                             + (!huoshengdui->isHidden() ? advance(heading, huoshengdui->text()) : 0);
    const int headingLeft = std::max(margin, (w - headingWidth) / 2);
    biaoti->setGeometry(headingLeft, margin, advance(heading, biaoti->text()) + 1, headingHeight);
    huoshengdui->setGeometry(biaoti->geometry().right() + 1, margin,
                             std::min(advance(heading, huoshengdui->text()) + 1, w - margin - biaoti->geometry().right() - 1),
                             headingHeight);

    // The buttons along the bottom, centred.
    const QList<QPushButton *> all = buttons();
    int buttonsWidth = 0;
    int buttonHeight = 0;
    for (QPushButton *button : all) {
        // At a height of 600, the button text is 18. The buttons are separated by twice the gap.
        sizeRoomButton(button, std::max(14, h / 32));
        buttonsWidth += button->minimumWidth();
        buttonHeight = std::max(buttonHeight, button->minimumHeight());
    }
    buttonsWidth += gap * 2 * (int(all.size()) - 1);
    int x = std::max(margin, (w - buttonsWidth) / 2);
    const int buttonTop = h - margin - buttonHeight;
    for (QPushButton *button : all) {
        button->setGeometry(x, buttonTop, button->minimumWidth(), buttonHeight);
        x += button->minimumWidth() + gap * 2;
    }

    // The table between them. The names and totals as large as the rows
    // leave room for, up to an eighth of the height; the rows are a little
    // taller than the text, whose labels reach over the empty top and bottom
    // of their neighbours' lines.
    const int headerSize = std::max(12, h / 36);
    const QFont headerFont = plainFont(headerSize);
    const int headerHeight = QFontMetrics(headerFont).height();
    const int tableTop = margin + headingHeight + gap;
    const int tableBottom = buttonTop - gap;
    const int teams = teamCount;
    const int rowsHeight = tableBottom - tableTop - headerHeight;
    const int tableWidth = w - 2 * margin;

    // The upper bound is at least 12, so clamp's bounds are in order. At a height of 600 with 4
    // teams and 400 pixels of rows, 400 / 4.2 = 95 is cut to 75.
    int big = std::clamp(int(rowsHeight / (teams * 1.05)), 12, std::max(12, h / 8));
    int small = big;
    bool longHeaders = true;
    // Narrower the names, the totals and the rounds, until the table fits across.
    auto widths = [&](int bigSize, int smallSize, bool longHeader, QList<int> &columnWidths) {
        const QFont bigFont = heitiBold(bigSize);
        const QFont smallFont = plainFont(smallSize);
        const int space = std::max(6, smallSize / 3);
        columnWidths.clear();
        int markWidth = advance(bigFont, QStringLiteral("★"));
        int nameWidth = advance(headerFont, m_rows.first().name->text());
        int totalWidth = advance(headerFont, QStringLiteral("总分"));
        QList<int> roundWidths(m_columns, 0);
        for (int c = 0; c < m_columns; ++c) {
            const QString head = longHeader ? m_rows.first().rounds[c]->accessibleName()
                                            : (c < m_info.roundsPerTeam ? QString::number(c + 1) : QStringLiteral("加赛"));
            roundWidths[c] = advance(headerFont, head);
        }
        for (int r = 1; r < m_rows.size(); ++r) {
            const Row &row = m_rows[r];
            markWidth = std::max(markWidth, advance(bigFont, row.mark->text()));
            nameWidth = std::max(nameWidth, advance(bigFont, row.name->text()));
            totalWidth = std::max(totalWidth, advance(bigFont, row.total->text()));
            for (int c = 0; c < m_columns; ++c)
                roundWidths[c] = std::max(roundWidths[c], advance(smallFont, row.rounds[c]->text()));
        }
        columnWidths << markWidth + space << nameWidth + 2 * space;
        for (int width : roundWidths)
            columnWidths << width + 2 * space;
        columnWidths << totalWidth + space;
        return std::accumulate(columnWidths.begin(), columnWidths.end(), 0);
    };
    QList<int> columnWidths;
    // Each pass tries long headings with the small font at 70% of the big one, then short
    // headings, then the small font at the header size. If none fits, big shrinks and the loop
    // tries again. Once big reaches 12, the last widths are kept even if they are too wide.
    for (;;) {
        small = std::max(headerSize, big * 7 / 10);
        if (widths(big, small, true, columnWidths) <= tableWidth) {
            longHeaders = true;
            break;
        }
        if (widths(big, small, false, columnWidths) <= tableWidth) {
            longHeaders = false;
            break;
        }
        small = headerSize;
        if (widths(big, small, false, columnWidths) <= tableWidth || big <= 12) {
            longHeaders = false;
            break;
        }
        // The step is at least 1 pixel, so the loop ends. From 75, big goes to 74.
        big = std::max(12, big - std::max(1, big / 40));
    }
    for (int c = 0; c < m_columns; ++c) {
        QLabel *head = m_rows.first().rounds[c];
        // The headings shown match the widths that were measured.
        head->setText(longHeaders ? head->accessibleName()
                                  : (c < m_info.roundsPerTeam ? QString::number(c + 1) : QStringLiteral("加赛")));
    }

    // Room to spare: a third of it widens the names, the rest centres the
    // table, so that the points stay near the names they belong to.
    const int spare = std::max(0, tableWidth - std::accumulate(columnWidths.begin(), columnWidths.end(), 0));
    // With 780 pixels free and 600 used, the spare is 180: the names widen by 60 and the table
    // starts 60 to the right of the margin.
    columnWidths[1] += spare / 3;
    const int tableLeft = margin + (spare - spare / 3) / 2;
    const QFont bigFont = heitiBold(big);
    const QFont smallFont = plainFont(small);
    const int lineHeight = QFontMetrics(bigFont).height();
    // The row pitch is at most one and a half lines. Any height left over is split above and below
    // the rows.
    const int pitch = std::min(rowsHeight / teams, lineHeight * 3 / 2);
    const int rowsTop = tableTop + headerHeight + std::max(0, (rowsHeight - pitch * teams) / 2);
    for (int r = 0; r < m_rows.size(); ++r) {
        const Row &row = m_rows[r];
        const bool header = r == 0;
        const int height = header ? headerHeight : lineHeight;
        // Each label as tall as its line, centred on its row.
        const int top = header ? tableTop : rowsTop + (r - 1) * pitch + (pitch - lineHeight) / 2;
        QList<QLabel *> cells{row.mark, row.name};
        cells += row.rounds;
        cells << row.total;
        int left = tableLeft;
        for (int c = 0; c < cells.size(); ++c) {
            QLabel *cell = cells[c];
            const bool isRound = c >= 2 && c < cells.size() - 1;
            cell->setFont(header ? headerFont : isRound ? smallFont : bigFont);
            // Names and totals are set bold over the big font. Column 1 is the name and the last
            // column is the total.
            if (!header && (c == 1 || c == cells.size() - 1)) {
                QFont bold = bigFont;
                bold.setBold(true);
                cell->setFont(bold);
            }
            cell->setGeometry(left, top, columnWidths[c], height);
            left += columnWidths[c];
        }
    }
}
