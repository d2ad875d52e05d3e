// The time of the GUI. It comes from the time-stamp counter, which costs no call into the firmware. Its rate is
// measured against a few stalls when the time is first asked for, and checked against the real-time clock in the loop's
// first seconds.
#pragma once

#include <cstdint>

namespace gui {

// Ticks a second, measured at the first call.
uint64_t TscFrequency();

int64_t TicksToMilliseconds(uint64_t ticks);

// Since an arbitrary origin. They never go back, and a corrected rate takes over without a jump.
int64_t NowMilliseconds();
int64_t NowMicroseconds();

// A step of the check against the real-time clock: the loop calls it on each pass, and once the check is over it costs
// nothing.
void CheckClockRate();

// At the start of a session, before its views: the clock lasts until they have gone, since an animation reads it as
// it stops. The rate is measured and checked again in the next session, which may meet a quieter machine.
void StartClock();

}  // namespace gui
