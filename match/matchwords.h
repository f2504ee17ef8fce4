#pragma once

#include "game/unseenwords.h"

#include <QList>
#include <QSet>
#include <QtGlobal>

// The words of a match: what each round may draw and what the match has
// shown since its words last started over. A round draws through the game's
// own UnseenWords with pool(): no word comes twice before every word of the
// chosen decks and difficulty has come; then the words start over.
//
// The words it may draw from (the candidates: the IDs of the chosen decks and
// difficulty) are set anew before every round, so a word added or deleted
// meanwhile counts from then on. What was shown is kept by ID; an ID shown
// and since deleted stays in the list harmlessly.
class MatchWords
{
public:
    // The IDs the match draws from now; `wholeBank` when they are every word
    // of the bank (no deck or difficulty chosen), so a round need not check
    // each of the bank's IDs against them.
    void setCandidates(const QList<qint32> &ids, bool wholeBank = false);
    qsizetype candidateCount() const { return m_candidates.size(); }
    // Candidates not shown since the words last started over.
    qsizetype remainingCount() const;

    // What the next round may draw and what counts as shown already.
    DrawPool pool() const;

    // A word of the match came on screen. Returns true when it starts the
    // words over: it had been shown already, so every other had been too.
    bool markShown(qint32 id);

    // The IDs shown since the words last started over, in order.
    const QList<qint32> &used() const { return m_used; }
    // Restores a saved list of shown IDs; the candidates are kept.
    void setUsed(const QList<qint32> &ids);

private:
    QSet<qint32> m_candidates;
    bool m_wholeBank = false;
    QList<qint32> m_used;
    QSet<qint32> m_usedSet;
};
