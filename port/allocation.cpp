#include "port/allocation.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/base/bytes.h"
#include "platform/uefi/system_table.h"

namespace port {
namespace {

constexpr size_t kAlignment = 16;
constexpr size_t kPoolAlignment = 8;

// Lies just before the block.
struct Header {
  static constexpr uint32_t kSignature = 0x7061'6568;  // "heap"

  uint32_t signature;
  uint32_t padding;  // From the start of the pool buffer to this header.
  size_t size;
};
static_assert(sizeof(Header) == kAlignment);

constexpr size_t kOverhead = sizeof(Header) + kAlignment - kPoolAlignment;
// The pool adds its own overhead to a size without looking for an overflow.
constexpr size_t kLargestSize = SIZE_MAX / 2;

std::nullptr_t Fail(int error_number) {
  errno = error_number;
  return nullptr;
}

Header* HeaderOf(void* block) {
  Header* header = static_cast<Header*>(block) - 1;
  return header->signature == Header::kSignature ? header : Fail(EFAULT);
}

}  // namespace

void* Allocate(size_t size) {
  if (size == 0) return Fail(EINVAL);
  void* buffer = nullptr;
  if (size > kLargestSize ||
      IsError(uefi::Boot().AllocatePool(uefi::MemoryType::kLoaderData, size + kOverhead, &buffer))) {
    return Fail(ENOMEM);
  }
  const auto address = reinterpret_cast<uintptr_t>(buffer);
  const auto padding = static_cast<uint32_t>(AlignUp(address, kAlignment) - address);
  return new (static_cast<std::byte*>(buffer) + padding) Header{Header::kSignature, padding, size} + 1;
}

void* AllocZeroed(size_t size) {
  void* block = Allocate(size);
  return block != nullptr ? std::memset(block, 0, size) : nullptr;
}

void* Reallocate(void* block, size_t size) {
  if (block == nullptr) return size == 0 ? nullptr : Allocate(size);
  const Header* header = HeaderOf(block);
  if (header == nullptr) return nullptr;

  void* moved = nullptr;
  if (size != 0) {
    moved = Allocate(size);
    if (moved == nullptr) return nullptr;
    std::memcpy(moved, block, std::min(size, header->size));
  }
  Free(block);
  return moved;
}

void Free(void* block) {
  Header* header = block != nullptr ? HeaderOf(block) : nullptr;
  if (header == nullptr) return;
  header->signature = 0;
  Discard(uefi::Boot().FreePool(reinterpret_cast<std::byte*>(header) - header->padding));
}

}  // namespace port
