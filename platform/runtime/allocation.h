// The C library's heap, drawn from the UEFI pool. In firmware `malloc` and `new` come here.
//
// Blocks are 16-aligned and carry a header of our own, so they cannot be handed to the firmware to free, nor can pool
// buffers from the firmware be freed here. Blocks of up to 1 KiB share pages with others of their size; large blocks
// have pages of their own. Failures set `errno`.
#pragma once

#include <cstddef>

namespace runtime {

// Null with EINVAL for size 0, and with ENOMEM when the pool has no room.
[[nodiscard]] void* Allocate(size_t size);
[[nodiscard]] void* AllocZeroed(size_t size);

// Size 0 frees the block and gives null. On failure the block stays as it was; EFAULT says that it is not ours.
[[nodiscard]] void* Reallocate(void* block, size_t size);

// Null is ignored. A block that is not ours is left alone, with EFAULT.
void Free(void* block);

// Gives the firmware back the pages kept for small blocks that no block uses now.
void ReleaseUnusedMemory();

}  // namespace runtime
