// The images that the platform's security handler held back before the end of DXE, such as the drivers in the option
// ROMs of plug-in cards: the boot device selection loads and starts them once it has signalled that end.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

struct DeferredImageLoadProtocol {
  static constexpr Guid kGuid = "15853D7C-3DDF-43E0-A1CB-EBF85B8F872C"_guid;

  // Images are numbered from 0; past the last one the answer is Status::kNotFound. `image` is null and `image_size` 0
  // when the bytes are no longer kept, and the image is then loaded from its device path. `boot_option` tells an
  // image that was started as a boot program from one that was loaded as a driver.
  Status(EFIAPI* GetImageInfo)(DeferredImageLoadProtocol* self, size_t index, DevicePathProtocol** path, void** image,
                               size_t* image_size, bool* boot_option);
};

}  // namespace uefi
