// Called by a driver that draws over the logo, so that the operating system is not told that the logo is still shown.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

struct BgrtInvalidateProtocol {
  static constexpr Guid kGuid = "73905351-EB4D-4637-A83B-D1BF6C1C48EB"_guid;

  Status(EFIAPI* Invalidate)();
};

}  // namespace uefi
