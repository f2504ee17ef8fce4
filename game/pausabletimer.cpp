#include "game/pausabletimer.h"

#include <QTimer>

PausableTimer::PausableTimer(QTimer *timer)
    : QObject(timer)
    , m_timer(timer)
    , m_period(timer->interval())
{
    connect(m_timer, &QTimer::timeout, this, &PausableTimer::periodEnded);
}

void PausableTimer::pause()
{
    if (!m_timer->isActive())
        return;
    // What is left of the running period; 0 when it is due already.
    m_left = qBound(0, m_timer->remainingTime(), m_period);
    m_timer->stop();
}

void PausableTimer::resume()
{
    if (m_left < 0 || m_timer->isActive())
        return;
    m_timer->start(m_left);
    m_left = -1;
}

void PausableTimer::periodEnded()
{
    // The rest of a paused period has run: full periods from here on.
    if (m_timer->interval() != m_period)
        m_timer->setInterval(m_period);
}
