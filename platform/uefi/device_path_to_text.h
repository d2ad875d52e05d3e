// Spells device paths out for people. The texts are pool memory, which the caller frees.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

struct DevicePathToTextProtocol {
  static constexpr Guid kGuid = "8B843E20-8132-4852-90CC-551A4E4A7F1C"_guid;

  char16_t*(EFIAPI* ConvertDeviceNodeToText)(const DevicePathProtocol* node, bool display_only, bool allow_shortcuts);
  char16_t*(EFIAPI* ConvertDevicePathToText)(const DevicePathProtocol* path, bool display_only, bool allow_shortcuts);
};
static_assert(sizeof(DevicePathToTextProtocol) == 16);

}  // namespace uefi
