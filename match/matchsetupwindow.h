#pragma once

#include "match/match.h"
#include "platform/programwindow.h"

#include <QList>
#include <QString>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSettings;
class QSpinBox;
class QToolButton;
class WordBankConnection;

// "组队比赛": the teams (2 to 8, each name editable, in its colour), the
// length of a round, the rounds per team, the decks and difficulty to draw
// from and "跳过扣一分"; "开始比赛" starts a match with them, and they are
// remembered for the next one. When a saved match is unfinished,
// "继续上次的比赛" offers to go on with it.
//
// Keys: Tab moves between the controls; Enter or PageDown presses the
// focused button (else "开始比赛"); PageUp and B move between the buttons,
// so a clicker alone starts or continues a match; Esc closes the window.
class MatchSetupWindow final : public ProgramWindow
{
    Q_OBJECT
public:
    // `settings` keeps the choices between matches (not owned). The length of
    // a round starts at `mainWindowMinutes` when the main window has one,
    // else at the remembered length, else 2 minutes. The saved match is read
    // from `savePath`.
    MatchSetupWindow(QWidget *owner, QSettings &settings, std::optional<qint32> mainWindowMinutes,
                     const QString &savePath);

    // Reads the decks of the bank and the saved match; a damaged save is
    // named in a message and set aside.
    void created() override;

    // What the player chose; nothing until a button was pressed.
    const std::optional<Match> &chosenMatch() const { return m_chosen; }
    // The settings the controls hold now.
    MatchSettings currentSettings() const;

    void startMatch();
    void continueMatch();
    void addTeam();
    void removeTeam(int index);

signals:
    // The player started or continued a match; the window closes right after.
    void matchChosen(const Match &match);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct TeamRow
    {
        QLabel *swatch;
        QLineEdit *name;
        QToolButton *remove;
        quint32 colour = 0;
    };

    void buildControls();
    void loadRemembered(std::optional<qint32> mainWindowMinutes);
    void remember(const MatchSettings &chosen) const;
    void showTeams(const QList<Team> &list);
    QList<Team> currentTeams() const;
    void fillDecks(const QList<qint32> &checked, bool allChecked);
    void nameEdited(int index);
    void pressFocusedButton();
    void focusNextButton();
    QList<QPushButton *> visibleButtons() const;

    QSettings &m_settings;
    QString m_savePath;
    WordBankConnection *m_connection;
    QList<TeamRow> m_rows;
    int m_teamCount = 0;
    QPushButton *tianjiaduiwubtn;
    QSpinBox *meilunshijian;
    QSpinBox *meiduilunshu;
    QListWidget *cizuliebiao;
    QComboBox *nandu;
    QCheckBox *tiaoguokoufen;
    QPushButton *kaishibisaibtn;
    QPushButton *jixubisaibtn;
    QLabel *cunpantishi;
    bool m_bankHasDecks = false;
    std::optional<Match> m_saved;
    std::optional<Match> m_chosen;
};
