#include "platform/uefi/pool.h"

#include <algorithm>

namespace uefi {

PoolPtr<std::byte> EngineAllocatePool(size_t size) {
  void* buffer = nullptr;
  if (IsError(Boot().AllocatePool(MemoryType::kBootServicesData, size, &buffer))) return nullptr;
  return PoolPtr<std::byte>(static_cast<std::byte*>(buffer));
}

PoolPtr<std::byte> EngineAllocateZeroPool(size_t size) {
  auto buffer = EngineAllocatePool(size);
  if (buffer) std::fill_n(buffer.get(), size, std::byte{0});
  return buffer;
}

PoolPtr<std::byte> CopyToPool(ByteSpan bytes) {
  auto buffer = EngineAllocatePool(bytes.size());
  if (buffer) CopyInto({buffer.get(), bytes.size()}, bytes);
  return buffer;
}

PoolPtr<char16_t> CopyToPool(TextView text) {
  const size_t length = text.size() + 1;
  PoolPtr<char16_t> copy(reinterpret_cast<char16_t*>(EngineAllocatePool(length * sizeof(char16_t)).release()));
  if (copy) CopyTerminated({copy.get(), length}, text);
  return copy;
}

}  // namespace uefi

inline namespace platform {
namespace {

// No buffer of ours comes near this, and refusing early keeps absurd sizes away from the allocator's arithmetic.
constexpr size_t kLargestAllocation = size_t{1} << 30;

// Smaller requests are not worth a probe: a pool that refuses them cannot run the program at all.
constexpr size_t kSmallestProbedAllocation = 256;

}  // namespace

bool CanAllocate(size_t size) {
  if (size > kLargestAllocation) return false;
  if (size < kSmallestProbedAllocation || !uefi::IsAttached()) return true;
  return uefi::EngineAllocatePool(size) != nullptr;
}

}  // namespace platform
