// The flash blocks beneath a firmware volume.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

struct FirmwareVolumeBlockProtocol {
  static constexpr Guid kGuid = "8F644FA9-E850-4DB1-9CE2-0B44698E8DA4"_guid;
  static constexpr uint64_t kEndOfBlockList = ~uint64_t{0};

  // Bits of the attributes.
  static constexpr uint32_t kReadStatus = 0x004;
  static constexpr uint32_t kWriteStatus = 0x020;
  static constexpr uint32_t kMemoryMapped = 0x400;
  static constexpr uint32_t kErasePolarity = 0x800;

  Status(EFIAPI* GetAttributes)(FirmwareVolumeBlockProtocol* self, uint32_t* attributes);
  Status(EFIAPI* SetAttributes)(FirmwareVolumeBlockProtocol* self, uint32_t* attributes);
  Status(EFIAPI* GetPhysicalAddress)(FirmwareVolumeBlockProtocol* self, uint64_t* address);
  Status(EFIAPI* GetBlockSize)(FirmwareVolumeBlockProtocol* self, uint64_t lba, size_t* block_size,
                               size_t* block_count);
  Status(EFIAPI* Read)(FirmwareVolumeBlockProtocol* self, uint64_t lba, size_t offset, size_t* size, void* buffer);
  Status(EFIAPI* Write)(FirmwareVolumeBlockProtocol* self, uint64_t lba, size_t offset, size_t* size,
                        const void* buffer);
  // Takes pairs of a first block and a count, then kEndOfBlockList.
  Status(EFIAPI* EraseBlocks)(FirmwareVolumeBlockProtocol* self, ...);
  Handle parent_handle;
};
static_assert(sizeof(FirmwareVolumeBlockProtocol) == 64);

}  // namespace uefi
