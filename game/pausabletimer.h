#pragma once

#include <QObject>

class QTimer;

// Pauses a periodic timer in the middle of its period and resumes it with
// the rest of that period, then the full period again: a pause never throws
// away the part of the period already run, nor adds one.
class PausableTimer final : public QObject
{
    Q_OBJECT
public:
    // Works `timer`, whose interval is its period; the timer stays the
    // caller's and may be stopped for good at any time.
    explicit PausableTimer(QTimer *timer);

    // Stops the timer and keeps what was left of its running period.
    void pause();
    // Goes on with what was left at the pause; after it, the full period.
    void resume();

    // Milliseconds of the period that were left when it was paused.
    int leftAtPause() const { return m_left; }

private:
    void periodEnded();

    QTimer *m_timer;
    int m_period;
    int m_left = -1; // -1: not paused
};
