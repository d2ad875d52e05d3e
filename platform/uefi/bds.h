// Boot device selection: the dispatcher hands over to it once every driver has run, and it never returns.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

struct BdsProtocol {
  static constexpr Guid kGuid = "665E3FF6-46CC-11D4-9A38-0090273FC14D"_guid;

  void(EFIAPI* Entry)(BdsProtocol* self);
};

}  // namespace uefi
