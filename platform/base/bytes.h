// Owned and borrowed runs of bytes, and views of plain records as bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/base/result.h"

inline namespace platform {

using Bytes = std::vector<std::byte>;
using ByteSpan = std::span<const std::byte>;
using MutableByteSpan = std::span<std::byte>;

// A record that may be copied to and from raw bytes.
template <typename T>
concept Plain = std::is_trivially_copyable_v<T>;

template <Plain T>
ByteSpan BytesOf(const T& record) {
  return {reinterpret_cast<const std::byte*>(&record), sizeof(T)};
}
template <Plain T>
MutableByteSpan MutableBytesOf(T& record) {
  return {reinterpret_cast<std::byte*>(&record), sizeof(T)};
}

// For the pointer and size pairs of the protocol edge.
inline ByteSpan BytesAt(const void* data, size_t size) { return {static_cast<const std::byte*>(data), size}; }
inline MutableByteSpan MutableBytesAt(void* data, size_t size) { return {static_cast<std::byte*>(data), size}; }

inline Bytes Copy(ByteSpan bytes) { return {bytes.begin(), bytes.end()}; }
bool Equal(ByteSpan a, ByteSpan b);
bool IsAllZero(ByteSpan bytes);

// Copies as much of `from` as fits, and returns that count.
size_t CopyInto(MutableByteSpan to, ByteSpan from);

// Overwrites a secret in a way that the optimiser may not drop.
void Wipe(MutableByteSpan secret);

// The part of `bytes` at an offset, or Status::kBadBufferSize when it does not lie wholly inside.
Result<ByteSpan> Slice(ByteSpan bytes, size_t offset, size_t size);
Result<MutableByteSpan> MutableSlice(MutableByteSpan bytes, size_t offset, size_t size);

template <Plain T>
Result<T> ReadAt(ByteSpan bytes, size_t offset) {
  T record;
  CopyInto(MutableBytesOf(record), TRY(Slice(bytes, offset, sizeof(T))));
  return record;
}
template <Plain T>
Status WriteAt(MutableByteSpan bytes, size_t offset, const T& record) {
  CopyInto(TRY(MutableSlice(bytes, offset, sizeof(T))), BytesOf(record));
  return Status::kSuccess;
}

// Whether the pool can give this many bytes now. Containers stop the machine when memory runs out, so whoever takes a
// size from outside asks first; with one thread the answer holds for the next allocation. The pool's side defines it
// (platform/uefi/pool.cpp): the vocabulary knows nothing of the firmware.
bool CanAllocate(size_t size);

// A zero-filled buffer, or Status::kOutOfResources.
Result<Bytes> AllocateBytes(size_t size);

constexpr size_t AlignUp(size_t value, size_t alignment) { return (value + alignment - 1) / alignment * alignment; }

}  // namespace platform
