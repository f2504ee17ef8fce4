#pragma once

#include <QList>
#include <QSet>
#include <QtGlobal>

class Clock;
class RandomGenerator;

// The words of a match: no word is drawn twice before every word it may draw
// from has been drawn; then the draw starts over, once, and says so.
//
// The words it may draw from (the candidates: the IDs of the chosen decks and
// difficulty) are set anew before every round, so a word added or deleted
// meanwhile counts from then on. What was drawn is kept by ID; an ID drawn
// and since deleted stays in the list harmlessly.
//
// A draw takes constant time whatever the size of the bank: the IDs not yet
// drawn stand in one list, and the one drawn is swapped with the last.
class MatchWords
{
public:
    // The IDs the match draws from now (each once).
    void setCandidates(const QList<qint32> &ids);
    qsizetype candidateCount() const { return m_candidateCount; }
    // Candidates not drawn since the last start-over.
    qsizetype remainingCount() const { return m_remaining.size(); }

    // The next word's ID: `generator` reseeded from `clock`, then a random one
    // of those not drawn yet. When all have been drawn the draw starts over
    // first (startedOver() turns true). 0 when there is no candidate at all.
    qint32 draw(RandomGenerator &generator, const Clock &clock);

    // True once after each start-over, for the game to tell the players.
    bool takeStartedOver();
    bool startedOverPending() const { return m_startedOver; }

    // The IDs drawn since the last start-over, in the order drawn.
    const QList<qint32> &used() const { return m_used; }
    // Restores a saved list of drawn IDs; the candidates are kept.
    void setUsed(const QList<qint32> &ids);

private:
    void rebuildRemaining();

    QList<qint32> m_candidates;
    qsizetype m_candidateCount = 0;
    QList<qint32> m_remaining;
    QList<qint32> m_used;
    QSet<qint32> m_usedSet;
    bool m_startedOver = false;
};

#include "game/wordsource.h"

// A game's word source drawing from the match's words.
class MatchWordSource final : public WordSource
{
public:
    MatchWordSource(MatchWords &words, RandomGenerator &generator, const Clock &clock)
        : m_words(words)
        , m_generator(generator)
        , m_clock(clock)
    {
    }
    qint32 nextId() override { return m_words.draw(m_generator, m_clock); }
    qsizetype size() const override { return m_words.candidateCount(); }

private:
    MatchWords &m_words;
    RandomGenerator &m_generator;
    const Clock &m_clock;
};
