#include "platform/base/bytes.h"

#include <algorithm>
#include <cstring>

inline namespace platform {
namespace {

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

Result<Bytes> AllocateBytes(size_t size) {
  if (!CanAllocate(size)) return Status::kOutOfResources;
  return Bytes(size);
}

}  // namespace platform
