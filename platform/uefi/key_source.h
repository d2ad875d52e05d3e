// Between the board's own drivers: keys that come from somewhere other than the console. The key-code service polls it
// whenever the console has none.
#pragma once

#include "platform/uefi/simple_text_input_ex.h"
#include "platform/uefi/types.h"

namespace uefi {

struct KeySourceProtocol {
  static constexpr Guid kGuid = "3F6B9D27-C84E-4A51-B0D3-92E7158AC6F4"_guid;

  // kNotReady when no key waits.
  Status(EFIAPI* ReadKey)(KeySourceProtocol* self, KeyData* key);
};

}  // namespace uefi
