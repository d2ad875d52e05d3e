#include "update/net/time_random.h"

#include "platform/uefi/system_table.h"

namespace update {

uint32_t TimeRandom() {
  uefi::Time now = {};
  Discard(uefi::Runtime().GetTime(&now, nullptr));
  // A byte each, from the highest: the hour inverted, the day, the minute and the second.
  const uint32_t clock = uint32_t{static_cast<uint8_t>(~now.hour)} << 24 | now.day << 16 | now.minute << 8 | now.second;
  return clock ^ (uint32_t{now.year} << 7) ^ now.nanosecond;
}

}  // namespace update
