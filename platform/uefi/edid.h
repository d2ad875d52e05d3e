// The monitor's description of itself, on the handle of its Graphics Output.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

struct EdidDiscoveredProtocol {
  static constexpr Guid kGuid = "1C0C34F6-D380-41FA-A049-8AD06C1A66AA"_guid;

  uint32_t size;
  uint8_t* edid;
};
static_assert(sizeof(EdidDiscoveredProtocol) == 16);

}  // namespace uefi
