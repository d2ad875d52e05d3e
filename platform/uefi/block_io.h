// A drive or a partition as a row of blocks.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

struct BlockIoMedia {
  uint32_t media_id;
  bool removable_media;
  bool media_present;
  bool logical_partition;
  bool read_only;
  bool write_caching;
  uint32_t block_size;
  uint32_t io_align;
  uint64_t last_block;
};
static_assert(sizeof(BlockIoMedia) == 32);

struct BlockIoProtocol {
  static constexpr Guid kGuid = "964E5B21-6459-11D2-8E39-00A0C969723B"_guid;
  static constexpr uint64_t kRevision = 0x0001'0000;

  uint64_t revision;
  BlockIoMedia* media;
  Status(EFIAPI* Reset)(BlockIoProtocol* self, bool extended_verification);
  Status(EFIAPI* ReadBlocks)(BlockIoProtocol* self, uint32_t media_id, uint64_t lba, size_t size, void* buffer);
  Status(EFIAPI* WriteBlocks)(BlockIoProtocol* self, uint32_t media_id, uint64_t lba, size_t size, const void* buffer);
  Status(EFIAPI* FlushBlocks)(BlockIoProtocol* self);
};
static_assert(sizeof(BlockIoProtocol) == 48);

}  // namespace uefi
