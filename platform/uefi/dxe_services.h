// The services of the DXE phase beyond the boot services. Of them only the one that takes in a firmware volume is used.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

struct DxeServicesTable {
  static constexpr Guid kGuid = "05AD34BA-6F02-4214-952E-4DA0398E2BB9"_guid;

  TableHeader header;
  // The memory and I/O space services, then Dispatch, Schedule and Trust.
  void* unused[16];
  // The dispatcher reads the volume where it lies, until the boot services end.
  Status(EFIAPI* ProcessFirmwareVolume)(const void* volume, size_t size, Handle* handle);
  void* set_memory_space_capabilities;
};
static_assert(sizeof(DxeServicesTable) == 168);

}  // namespace uefi
