#include "platform/base/bytes.h"

#include <algorithm>
#include <cstring>

#include "platform/uefi/pool.h"

inline namespace platform {
namespace {

// No buffer of ours comes near this, and refusing early keeps absurd sizes away from the allocator's arithmetic.
constexpr size_t kLargestAllocation = size_t{1} << 30;

// Smaller requests are not worth a probe: a pool that refuses them cannot run the program at all.
constexpr size_t kSmallestProbedAllocation = 256;

constexpr bool Fits(size_t available, size_t offset, size_t size) {
  return offset <= available && size <= available - offset;
}

}  // namespace

bool Equal(ByteSpan a, ByteSpan b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

bool IsAllZero(ByteSpan bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::byte b) { return b == std::byte{0}; });
}

size_t CopyInto(MutableByteSpan to, ByteSpan from) {
  const size_t count = std::min(to.size(), from.size());
  if (count != 0) std::memmove(to.data(), from.data(), count);
  return count;
}

void Wipe(MutableByteSpan secret) {
  for (volatile std::byte& b : secret) b = std::byte{0};
}

Result<ByteSpan> Slice(ByteSpan bytes, size_t offset, size_t size) {
  if (!Fits(bytes.size(), offset, size)) return Status::kBadBufferSize;
  return bytes.subspan(offset, size);
}

Result<MutableByteSpan> MutableSlice(MutableByteSpan bytes, size_t offset, size_t size) {
  if (!Fits(bytes.size(), offset, size)) return Status::kBadBufferSize;
  return bytes.subspan(offset, size);
}

bool CanAllocate(size_t size) {
  if (size > kLargestAllocation) return false;
  if (size < kSmallestProbedAllocation || !uefi::IsAttached()) return true;
  return uefi::EngineAllocatePool(size) != nullptr;
}

Result<Bytes> AllocateBytes(size_t size) {
  if (!CanAllocate(size)) return Status::kOutOfResources;
  return Bytes(size);
}

}  // namespace platform
