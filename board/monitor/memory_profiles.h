// The two profiles that the modelled memory modules carry. Choosing one changes the running setup's tuning settings.
#pragma once

#include <cstdint>

#include "platform/base/status.h"

namespace board {

// The values of the setting "Overclock Tuner".
enum class Tuner : uint8_t { kAuto, kManual, kMemoryProfile };

struct MemoryProfile {
  uint32_t mhz;
  uint32_t millivolts;
};

Status PublishMemoryProfiles();

// Null when the machine was started without one.
const MemoryProfile* SavedMemoryProfile();

}  // namespace board
