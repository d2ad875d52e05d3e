// The time of the GUI. It comes from the time-stamp counter, which costs no call into the firmware.
#pragma once

#include <cstdint>

namespace gui {

// Ticks a second, measured at the first call.
uint64_t TscFrequency();

int64_t TicksToMilliseconds(uint64_t ticks);

// Since an arbitrary origin.
int64_t NowMilliseconds();
int64_t NowMicroseconds();

}  // namespace gui
