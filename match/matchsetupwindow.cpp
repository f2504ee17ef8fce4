/*
 * Sets up a match: one fixed column of team rows, the round length, rounds per team, difficulty,
 * penalty, the decks to draw from, and the start and continue buttons. The constructor builds
 * every control and then fills them from QSettings, which needs the widgets to exist first.
 * created() opens the word bank, lists its decks and reads the saved match; it closes the window
 * when the bank cannot be read. startMatch() checks the choice against the bank, stores it and
 * emits a new Match, while continueMatch() emits the saved one; both then destroy the window. The
 * keyboard moves between and presses the two bottom buttons, so a clicker alone can drive the
 * window.
 */
#include "match/matchsetupwindow.h"

#include "audience/audiencemodechoice.h"
#include "match/deckwords.h"
#include "match/matchsave.h"
#include "platform/heldkeys.h"
#include "platform/shell.h"
#include "wordbank/wordbankconnection.h"
#include "wordbank/wordbankfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Settings keys for the remembered choices; names and colours are two parallel lists, so the team
// at index i has its name and colour at the same index in both.
const QString teamsKey = QStringLiteral("match/teams");
const QString coloursKey = QStringLiteral("match/colours");
const QString minutesKey = QStringLiteral("match/minutes");
const QString roundsKey = QStringLiteral("match/rounds");
const QString allDecksKey = QStringLiteral("match/allDecks");
const QString decksKey = QStringLiteral("match/decks");
const QString difficultyKey = QStringLiteral("match/difficulty");
const QString skipPenaltyKey = QStringLiteral("match/skipPenalty");

// The combo box items are added in this order, so a combo index is also an index here;
// loadRemembered and currentSettings rely on this to map between difficulty and row.
const QList<Difficulty> difficulties{Difficulty::None, Difficulty::Easy, Difficulty::Medium, Difficulty::Hard};

QString caption()
{
    return QStringLiteral("提示");
}

// Colours are kept as 24-bit RGB; the OR adds a fully opaque alpha, so 0x3366cc becomes
// 0xff3366cc.
QColor colourOf(quint32 rgb)
{
    return QColor::fromRgb(QRgb(0xff000000u | rgb));
}

} // namespace

// Only remembered settings are read here; the bank's decks and the saved match wait for created(),
// which may close the window again.
MatchSetupWindow::MatchSetupWindow(QWidget *owner, QSettings &settings, std::optional<qint32> mainWindowMinutes,
                                   const QString &savePath)
    : ProgramWindow(owner)
    , m_settings(settings)
    , m_savePath(savePath)
{
    setObjectName(QStringLiteral("matchsetupwindow"));
    setWindowTitle(QStringLiteral("组队比赛"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    m_connection = new WordBankConnection(this);
    buildControls();
    loadRemembered(mainWindowMinutes);
    setFixedOuterSize(640, 500);
}

void MatchSetupWindow::buildControls()
{
    auto *teamsBox = new QGroupBox(QStringLiteral("队伍"), this);
    teamsBox->setObjectName(QStringLiteral("duiwu"));
    teamsBox->setAccessibleName(QStringLiteral("队伍"));
    auto *teamsLayout = new QGridLayout(teamsBox);
    // Rows are made once for the largest possible team count and only hidden or shown later; each
    // lambda captures the row index, so an edit or removal acts on whatever team that row shows
    // then.
    for (int i = 0; i < teams::most; ++i) {
        TeamRow row;
        row.swatch = new QLabel(teamsBox);
        row.swatch->setObjectName(QStringLiteral("duise%1").arg(i + 1));
        row.swatch->setFixedSize(16, 16);
        row.swatch->setAutoFillBackground(true);
        row.name = new QLineEdit(teamsBox);
        row.name->setObjectName(QStringLiteral("duiming%1").arg(i + 1));
        // Room for ten wide characters; the length is checked at the start.
        row.name->setMaxLength(2 * teams::longestName);
        row.remove = new QToolButton(teamsBox);
        row.remove->setObjectName(QStringLiteral("shanchudui%1btn").arg(i + 1));
        row.remove->setText(QStringLiteral("删除"));
        teamsLayout->addWidget(row.swatch, i, 0);
        teamsLayout->addWidget(row.name, i, 1);
        teamsLayout->addWidget(row.remove, i, 2);
        connect(row.name, &QLineEdit::textEdited, this, [this, i] { nameEdited(i); });
        connect(row.remove, &QToolButton::clicked, this, [this, i] { removeTeam(i); });
        m_rows.append(row);
    }
    tianjiaduiwubtn = new QPushButton(QStringLiteral("添加队伍"), teamsBox);
    tianjiaduiwubtn->setObjectName(QStringLiteral("tianjiaduiwubtn"));
    tianjiaduiwubtn->setAccessibleName(QStringLiteral("添加队伍"));
    // The add button spans the row under the last team row, and the stretch under it keeps the
    // rows packed at the top.
    teamsLayout->addWidget(tianjiaduiwubtn, teams::most, 1, 1, 2);
    teamsLayout->setRowStretch(teams::most + 1, 1);
    connect(tianjiaduiwubtn, &QPushButton::clicked, this, &MatchSetupWindow::addTeam);

    auto *roundsBox = new QGroupBox(QStringLiteral("比赛"), this);
    roundsBox->setObjectName(QStringLiteral("bisai"));
    roundsBox->setAccessibleName(QStringLiteral("比赛"));
    auto *roundsLayout = new QGridLayout(roundsBox);
    auto *minutesLabel = new QLabel(QStringLiteral("每轮时间："), roundsBox);
    meilunshijian = new QSpinBox(roundsBox);
    meilunshijian->setObjectName(QStringLiteral("meilunshijian"));
    meilunshijian->setAccessibleName(QStringLiteral("每轮时间（分钟）"));
    meilunshijian->setRange(MatchSettings::shortestMinutes, MatchSettings::longestMinutes);
    meilunshijian->setSuffix(QStringLiteral(" 分钟"));
    minutesLabel->setBuddy(meilunshijian);
    auto *roundsLabel = new QLabel(QStringLiteral("每队轮数："), roundsBox);
    meiduilunshu = new QSpinBox(roundsBox);
    meiduilunshu->setObjectName(QStringLiteral("meiduilunshu"));
    meiduilunshu->setAccessibleName(QStringLiteral("每队轮数"));
    meiduilunshu->setRange(MatchSettings::fewestRounds, MatchSettings::mostRounds);
    meiduilunshu->setSuffix(QStringLiteral(" 轮"));
    roundsLabel->setBuddy(meiduilunshu);
    auto *difficultyLabel = new QLabel(QStringLiteral("难度："), roundsBox);
    nandu = new QComboBox(roundsBox);
    nandu->setObjectName(QStringLiteral("nandu"));
    nandu->setAccessibleName(QStringLiteral("难度"));
    // Each item takes its text from difficultyName() of a throwaway settings value, so the combo
    // uses the same words as the other screens.
    for (Difficulty difficulty : difficulties) {
        MatchSettings named;
        named.difficulty = difficulty;
        nandu->addItem(named.difficultyName());
    }
    difficultyLabel->setBuddy(nandu);
    tiaoguokoufen = new QCheckBox(QStringLiteral("跳过扣一分"), roundsBox);
    tiaoguokoufen->setObjectName(QStringLiteral("tiaoguokoufen"));
    tiaoguokoufen->setAccessibleName(QStringLiteral("跳过扣一分"));
    roundsLayout->addWidget(minutesLabel, 0, 0);
    roundsLayout->addWidget(meilunshijian, 0, 1);
    roundsLayout->addWidget(roundsLabel, 1, 0);
    roundsLayout->addWidget(meiduilunshu, 1, 1);
    roundsLayout->addWidget(difficultyLabel, 2, 0);
    roundsLayout->addWidget(nandu, 2, 1);
    roundsLayout->addWidget(tiaoguokoufen, 3, 0, 1, 2);
    // "观众屏幕" for a second screen, greyed with its reason on a single one.
    roundsLayout->addWidget(new AudienceModeChoice(roundsBox), 4, 0, 1, 2);

    auto *decksBox = new QGroupBox(QStringLiteral("词组"), this);
    decksBox->setObjectName(QStringLiteral("cizu"));
    decksBox->setAccessibleName(QStringLiteral("词组"));
    auto *decksLayout = new QVBoxLayout(decksBox);
    cizuliebiao = new QListWidget(decksBox);
    cizuliebiao->setObjectName(QStringLiteral("cizuliebiao"));
    cizuliebiao->setAccessibleName(QStringLiteral("抽词的词组"));
    decksLayout->addWidget(cizuliebiao);

    // The note and the continue button stay hidden unless created() finds an unfinished save.
    cunpantishi = new QLabel(this);
    cunpantishi->setObjectName(QStringLiteral("cunpantishi"));
    cunpantishi->setWordWrap(true);
    cunpantishi->setVisible(false);

    jixubisaibtn = new QPushButton(QStringLiteral("继续上次的比赛"), this);
    jixubisaibtn->setObjectName(QStringLiteral("jixubisaibtn"));
    jixubisaibtn->setAccessibleName(QStringLiteral("继续上次的比赛"));
    jixubisaibtn->setVisible(false);
    kaishibisaibtn = new QPushButton(QStringLiteral("开始比赛"), this);
    kaishibisaibtn->setObjectName(QStringLiteral("kaishibisaibtn"));
    kaishibisaibtn->setAccessibleName(QStringLiteral("开始比赛"));
    kaishibisaibtn->setDefault(true);
    connect(kaishibisaibtn, &QPushButton::clicked, this, &MatchSetupWindow::startMatch);
    connect(jixubisaibtn, &QPushButton::clicked, this, &MatchSetupWindow::continueMatch);

    auto *right = new QVBoxLayout;
    right->addWidget(roundsBox);
    right->addWidget(decksBox, 1);
    auto *columns = new QHBoxLayout;
    columns->addWidget(teamsBox, 1);
    columns->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cunpantishi, 1);
    buttons->addStretch();
    buttons->addWidget(jixubisaibtn);
    buttons->addWidget(kaishibisaibtn);
    auto *whole = new QVBoxLayout(this);
    whole->addLayout(columns, 1);
    whole->addLayout(buttons);
}

void MatchSetupWindow::loadRemembered(std::optional<qint32> mainWindowMinutes)
{
    const QStringList names = m_settings.value(teamsKey).toStringList();
    const QVariantList colours = m_settings.value(coloursKey).toList();
    QList<Team> list;
    // At most teams::most names are taken; a name without a stored colour gets
    // teams::defaultColour of its index, and a stored colour is cut to 24 bits. Fewer than
    // teams::fewest names, as on a first run with nothing stored, falls back to the default teams.
    for (qsizetype i = 0; i < names.size() && i < teams::most; ++i)
        list.append({names.at(i), i < colours.size() ? colours.at(i).toUInt() & 0xffffffu : teams::defaultColour(int(i))});
    if (list.size() < teams::fewest)
        list = teams::defaultTeams();
    showTeams(list);

    // The main window's length wins over the remembered one; the spin box clamps any value outside
    // its range.
    const qint32 remembered = m_settings.value(minutesKey, MatchSettings::defaultMinutes).toInt();
    meilunshijian->setValue(mainWindowMinutes.value_or(remembered));
    meiduilunshu->setValue(m_settings.value(roundsKey, MatchSettings::defaultRounds).toInt());
    const Difficulty difficulty = difficultyFromText(m_settings.value(difficultyKey).toString());
    // A difficulty missing from the list gives index -1, which clears the combo; currentSettings
    // then reads None through difficulties.value().
    nandu->setCurrentIndex(int(difficulties.indexOf(difficulty)));
    tiaoguokoufen->setChecked(m_settings.value(skipPenaltyKey, false).toBool());
}

// Deck choices are written only when the bank has decks, so a bank without any leaves the earlier
// deck choice stored. allDecks is true when the chosen deck list is empty, which means every deck;
// sync() writes the file at once.
void MatchSetupWindow::remember(const MatchSettings &chosen) const
{
    QStringList names;
    QVariantList colours;
    for (const Team &team : chosen.teams) {
        names.append(team.name);
        colours.append(team.colour);
    }
    m_settings.setValue(teamsKey, names);
    m_settings.setValue(coloursKey, colours);
    m_settings.setValue(minutesKey, chosen.minutes);
    m_settings.setValue(roundsKey, chosen.roundsPerTeam);
    if (m_bankHasDecks) {
        QVariantList ids;
        for (const MatchDeck &deck : chosen.decks)
            ids.append(deck.id);
        m_settings.setValue(allDecksKey, chosen.decks.isEmpty());
        m_settings.setValue(decksKey, ids);
    }
    m_settings.setValue(difficultyKey, difficultyText(chosen.difficulty));
    m_settings.setValue(skipPenaltyKey, chosen.skipPenalty);
    m_settings.sync();
}

// ProgramEnded closes the window silently. Any other outcome that is not Opened, or decks that
// cannot be read, shows the bank's failure message and closes the window.
void MatchSetupWindow::created()
{
    const OpenOutcome opened = openWithCheck(*m_connection);
    if (opened == OpenOutcome::ProgramEnded) {
        destroyWindow();
        return;
    }
    std::optional<QList<Deck>> decks;
    if (opened == OpenOutcome::Opened)
        decks = deckwords::decks(*m_connection);
    if (!decks) {
        shell().messageBox(openFailureMessage(*m_connection), Shell::StopIcon, caption());
        destroyWindow();
        return;
    }
    m_bankHasDecks = !decks->isEmpty();
    cizuliebiao->clear();
    // A bank without decks shows one "全部" item that is checked and cannot be unchecked;
    // currentSettings ignores the list in that case.
    if (!m_bankHasDecks) {
        auto *all = new QListWidgetItem(QStringLiteral("全部"), cizuliebiao);
        all->setFlags(Qt::ItemIsEnabled);
        all->setCheckState(Qt::Checked);
    } else {
        // allDecks defaults to true, so on a first run every deck is checked. Otherwise a deck is
        // checked only when its ID was stored, which leaves a deck added since then unchecked.
        // Each item keeps its ID and name in the two user roles and shows its name and word count.
        const bool allChecked = m_settings.value(allDecksKey, true).toBool();
        QList<qint64> checked;
        for (const QVariant &id : m_settings.value(decksKey).toList())
            checked.append(id.toLongLong());
        for (const Deck &deck : std::as_const(*decks)) {
            auto *item = new QListWidgetItem(QStringLiteral("%1（%2）").arg(deck.name).arg(deck.wordCount), cizuliebiao);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setData(Qt::UserRole, deck.id);
            item->setData(Qt::UserRole + 1, deck.name);
            item->setCheckState(allChecked || checked.contains(deck.id) ? Qt::Checked : Qt::Unchecked);
        }
    }
    cizuliebiao->setCurrentRow(0);

    // A damaged save is only reported, and the window goes on as if none were saved. A loaded one
    // shows its team names joined by "、" and the number of rounds already played, and takes the
    // focus for the continue button; otherwise the start button gets the focus.
    const matchsave::Loaded loaded = matchsave::load(m_savePath);
    if (loaded.status == matchsave::Loaded::Status::Damaged)
        shell().messageBox(loaded.message, Shell::InformationIcon, caption());
    if (loaded.status == matchsave::Loaded::Status::Loaded) {
        m_saved = loaded.match;
        const Match &saved = *m_saved;
        QStringList names;
        for (const Team &team : saved.settings().teams)
            names.append(team.name);
        cunpantishi->setText(QStringLiteral("上次的比赛（%1）已赛%2轮，还没有结束。")
                                 .arg(names.join(QStringLiteral("、")))
                                 .arg(saved.rounds().size()));
        cunpantishi->setAccessibleName(cunpantishi->text());
        cunpantishi->setVisible(true);
        jixubisaibtn->setVisible(true);
        jixubisaibtn->setFocus(Qt::OtherFocusReason);
    } else {
        kaishibisaibtn->setFocus(Qt::OtherFocusReason);
    }
}

// The count is clamped to the number of rows. Each shown row tints its name text and swatch with
// its colour. Removal is enabled only above teams::fewest, and adding only below teams::most.
void MatchSetupWindow::showTeams(const QList<Team> &list)
{
    m_teamCount = int(qBound(qsizetype(0), list.size(), qsizetype(teams::most)));
    for (int i = 0; i < teams::most; ++i) {
        TeamRow &row = m_rows[i];
        const bool shown = i < m_teamCount;
        row.swatch->setVisible(shown);
        row.name->setVisible(shown);
        row.remove->setVisible(shown);
        if (!shown)
            continue;
        row.colour = list.at(i).colour;
        row.name->setText(list.at(i).name);
        QPalette palette = row.name->palette();
        palette.setColor(QPalette::Text, colourOf(row.colour));
        row.name->setPalette(palette);
        QPalette swatch = row.swatch->palette();
        swatch.setColor(QPalette::Window, colourOf(row.colour));
        row.swatch->setPalette(swatch);
        row.remove->setEnabled(m_teamCount > teams::fewest);
        // setText does not emit textEdited, so the accessible names are refreshed here by hand.
        nameEdited(i);
    }
    tianjiaduiwubtn->setEnabled(m_teamCount < teams::most);
}

// The remove button is named after the trimmed team name, or "第N队" when the name is blank.
void MatchSetupWindow::nameEdited(int index)
{
    TeamRow &row = m_rows[index];
    const QString name = row.name->text().trimmed();
    row.name->setAccessibleName(QStringLiteral("第%1队队名").arg(index + 1));
    row.remove->setAccessibleName(QStringLiteral("删除%1").arg(name.isEmpty() ? QStringLiteral("第%1队").arg(index + 1) : name));
}

// Names are only trimmed here; whether they are acceptable is for MatchSettings::problem() to
// decide at the start.
QList<Team> MatchSetupWindow::currentTeams() const
{
    QList<Team> list;
    for (int i = 0; i < m_teamCount; ++i)
        list.append({m_rows.at(i).name->text().trimmed(), m_rows.at(i).colour});
    return list;
}

// The list is rebuilt from the rows plus teams::nextFreeTeam, and after showTeams the new team is
// the last shown row, which takes the focus.
void MatchSetupWindow::addTeam()
{
    if (m_teamCount >= teams::most)
        return;
    QList<Team> list = currentTeams();
    list.append(teams::nextFreeTeam(list));
    showTeams(list);
    m_rows[m_teamCount - 1].name->setFocus(Qt::OtherFocusReason);
}

// After removal, the focus goes to the row that now holds the next team, or to the last row when
// the last team went. With 3 teams, removing index 2 leaves 2 teams and focuses row min(2, 1) = 1.
void MatchSetupWindow::removeTeam(int index)
{
    if (m_teamCount <= teams::fewest || index < 0 || index >= m_teamCount)
        return;
    QList<Team> list = currentTeams();
    list.removeAt(index);
    showTeams(list);
    m_rows[qMin(index, m_teamCount - 1)].name->setFocus(Qt::OtherFocusReason);
}

MatchSettings MatchSetupWindow::currentSettings() const
{
    MatchSettings settings;
    settings.teams = currentTeams();
    settings.minutes = meilunshijian->value();
    settings.roundsPerTeam = meiduilunshu->value();
    settings.difficulty = difficulties.value(nandu->currentIndex(), Difficulty::None);
    settings.skipPenalty = tiaoguokoufen->isChecked();
    // Decks count only for a bank that has decks; without any, the list stays empty, meaning the
    // whole bank.
    if (m_bankHasDecks) {
        bool all = true;
        for (int i = 0; i < cizuliebiao->count(); ++i) {
            const QListWidgetItem *item = cizuliebiao->item(i);
            if (item->checkState() == Qt::Checked)
                settings.decks.append({item->data(Qt::UserRole).toLongLong(), item->data(Qt::UserRole + 1).toString()});
            else
                all = false;
        }
        // Every deck checked draws from the whole bank, words without a deck too.
        if (all)
            settings.decks.clear();
        else if (settings.decks.isEmpty())
            settings.decks.append({-1, QString()}); // none checked: refused at the start
    }
    return settings;
}

// The checks run in order: the settings' own problem, no deck checked, the bank failing, then no
// words for the choice. Only when all pass is the overwrite confirmed and the choice remembered,
// so a refused choice is never stored.
void MatchSetupWindow::startMatch()
{
    MatchSettings settings = currentSettings();
    const QString problem = settings.problem();
    if (!problem.isEmpty()) {
        shell().messageBox(problem, Shell::InformationIcon, caption());
        return;
    }
    // The {-1} marker from currentSettings means no deck was checked.
    if (settings.decks.size() == 1 && settings.decks.first().id == -1) {
        shell().messageBox(QStringLiteral("请至少选一个词组。"), Shell::InformationIcon, caption());
        return;
    }
    QList<qint64> deckIds;
    for (const MatchDeck &deck : std::as_const(settings.decks))
        deckIds.append(deck.id);
    // The IDs serve only to prove that the choice has words; they are not passed on with the
    // match.
    const std::optional<QList<qint32>> ids = deckwords::wordIds(*m_connection, deckIds, settings.difficulty);
    if (!ids) {
        shell().messageBox(openFailureMessage(*m_connection), Shell::StopIcon, caption());
        return;
    }
    if (ids->isEmpty()) {
        shell().messageBox(QStringLiteral("所选的词组和难度中没有词语，请换一个选择。"), Shell::InformationIcon,
                           caption());
        return;
    }
    // Asked only when an unfinished save was loaded; anything but Ok leaves the window open and
    // nothing stored.
    if (m_saved
        && shell().messageBox(QStringLiteral("上次的比赛还没有结束。开始新的比赛，上次的比赛就不能再继续了。"),
                              Shell::OkCancel | Shell::InformationIcon, caption())
               != Shell::Ok)
        return;
    remember(settings);
    m_chosen = Match(settings);
    emit matchChosen(*m_chosen);
    destroyWindow();
}

// The saved match goes on with its own settings; the controls are ignored and nothing is
// remembered.
void MatchSetupWindow::continueMatch()
{
    if (!m_saved)
        return;
    m_chosen = m_saved;
    emit matchChosen(*m_chosen);
    destroyWindow();
}

// A hidden continue button is left out, so without a save only the start button remains.
QList<QPushButton *> MatchSetupWindow::visibleButtons() const
{
    QList<QPushButton *> buttons;
    for (QPushButton *button : {jixubisaibtn, kaishibisaibtn}) {
        if (!button->isHidden())
            buttons.append(button);
    }
    return buttons;
}

// When the focus is not on an enabled push button, for example on a team name, the start button is
// pressed.
void MatchSetupWindow::pressFocusedButton()
{
    auto *focused = qobject_cast<QPushButton *>(focusWidget());
    (focused && focused->isEnabled() ? focused : kaishibisaibtn)->click();
}

void MatchSetupWindow::focusNextButton()
{
    const QList<QPushButton *> buttons = visibleButtons();
    // indexOf gives -1 when the focus is not on a visible button, so (-1 + 1) % n moves it to the
    // first one. With both buttons shown, the focus alternates between continue and start.
    const qsizetype at = buttons.indexOf(qobject_cast<QPushButton *>(focusWidget()));
    buttons.at((at + 1) % buttons.size())->setFocus(Qt::TabFocusReason);
}

void MatchSetupWindow::keyPressEvent(QKeyEvent *event)
{
    // Repeats of a held key are swallowed so that holding a clicker key does not press a button
    // again and again; Escape is let through to ProgramWindow even when repeated.
    if (HeldKeys::repeatsAHeldKey(event) && event->key() != Qt::Key_Escape) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pressFocusedButton();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_B:
        focusNextButton();
        return;
    default:
        break;
    }
    ProgramWindow::keyPressEvent(event);
}
