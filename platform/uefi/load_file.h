// A device that can supply a boot image without having a file system, such as a network card.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

struct LoadFileProtocol {
  static constexpr Guid kGuid = "56EC3091-954C-11D2-8E3F-00A0C969723B"_guid;

  Status(EFIAPI* LoadFile)(LoadFileProtocol* self, const DevicePathProtocol* path, bool boot_policy, size_t* size,
                           void* buffer);
};

}  // namespace uefi
