// A drive or a partition as a row of bytes.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

struct DiskIoProtocol {
  static constexpr Guid kGuid = "CE345171-BA0B-11D2-8E4F-00A0C969723B"_guid;
  static constexpr uint64_t kRevision = 0x0001'0000;

  uint64_t revision;
  Status(EFIAPI* ReadDisk)(DiskIoProtocol* self, uint32_t media_id, uint64_t offset, size_t size, void* buffer);
  Status(EFIAPI* WriteDisk)(DiskIoProtocol* self, uint32_t media_id, uint64_t offset, size_t size, const void* buffer);
};
static_assert(sizeof(DiskIoProtocol) == 24);

}  // namespace uefi
