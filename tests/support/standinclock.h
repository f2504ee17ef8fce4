#pragma once

#include "platform/clock.h"

// A clock the test sets by hand.
class StandInClock final : public Clock
{
public:
    quint32 tickCount() const override { return tick; }
    quint32 tick = 7000;
};
