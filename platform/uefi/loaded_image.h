// What the firmware knows about an image that it has loaded.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

struct SystemTable;

struct LoadedImageProtocol {
  static constexpr Guid kGuid = "5B1B31A1-9562-11D2-8E3F-00A0C969723B"_guid;
  static constexpr uint32_t kRevision = 0x1000;

  uint32_t revision;
  Handle parent_handle;
  SystemTable* system_table;
  Handle device_handle;
  DevicePathProtocol* file_path;  // Relative to `device_handle`.
  void* reserved;
  uint32_t load_options_size;
  void* load_options;
  void* image_base;
  uint64_t image_size;
  uint32_t image_code_type;
  uint32_t image_data_type;
  Status(EFIAPI* Unload)(Handle image);
};
static_assert(sizeof(LoadedImageProtocol) == 96);

// The whole path that the image was loaded from; its interface is a device path.
inline constexpr Guid kLoadedImageDevicePathGuid = "BC62157E-3E33-4FEC-9920-2D3B36D750DF"_guid;

}  // namespace uefi
