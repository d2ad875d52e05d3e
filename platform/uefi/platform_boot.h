// Drivers of the platform that take a share in booting.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

// Boots the machine its own, faster way once the boot flow has let it through.
struct PassThroughBootProtocol {
  static constexpr Guid kGuid = "30CB7768-ECDE-445A-BAAC-665445095522"_guid;

  Status(EFIAPI* Boot)();
};

// Has an image to show before it does its work.
struct PlatformBootImageProtocol {
  static constexpr Guid kGuid = "8FE545E5-DCA9-4D52-BFCD-8F13E717015F"_guid;

  Status(EFIAPI* Complete)(PlatformBootImageProtocol* self);
  Status(EFIAPI* GetImage)(PlatformBootImageProtocol* self, size_t* x, size_t* y, const uint8_t** bmp);
};

}  // namespace uefi
