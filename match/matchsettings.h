#pragma once

#include "match/teams.h"
#include "wordbank/decks/deckschema.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// A deck the match draws from, as the bank names it.
struct MatchDeck
{
    qint64 id = 0;
    QString name;
    bool operator==(const MatchDeck &other) const = default;
};

// Everything chosen before a match starts.
struct MatchSettings
{
    static constexpr qint32 shortestMinutes = 1;
    static constexpr qint32 longestMinutes = 10;
    static constexpr qint32 fewestRounds = 1;
    static constexpr qint32 mostRounds = 10;
    static constexpr qint32 defaultMinutes = 2;
    static constexpr qint32 defaultRounds = 3;

    QList<Team> teams = teams::defaultTeams();
    qint32 minutes = defaultMinutes;        // of every round
    qint32 roundsPerTeam = defaultRounds;   // before any tie-break
    QList<MatchDeck> decks;                 // empty: every word of the bank
    Difficulty difficulty = Difficulty::None; // None: every difficulty
    bool skipPenalty = false;               // 跳过扣一分

    // The decks as the screens name them: "全部", or the names joined by "、".
    QString decksText() const;
    // "全部", "易", "中" or "难".
    QString difficultyName() const;
    // Why these settings cannot start a match, in the player's words; empty
    // when they can.
    QString problem() const;

    bool operator==(const MatchSettings &other) const = default;
};
