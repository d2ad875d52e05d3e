// Buffers of the firmware's pool: those it hands us, and those we hand to other drivers. They have no size header of
// ours, so they are never mixed up with what `new` and `malloc` return.
#pragma once

#include <memory>

#include "platform/base/bytes.h"
#include "platform/base/text.h"
#include "platform/uefi/system_table.h"

namespace uefi {

struct PoolDeleter {
  void operator()(const void* buffer) const { Discard(Boot().FreePool(const_cast<void*>(buffer))); }
};

template <typename T>
using PoolPtr = std::unique_ptr<T, PoolDeleter>;

// Boot-services data; null when the pool refuses.
PoolPtr<std::byte> EngineAllocatePool(size_t size);
PoolPtr<std::byte> EngineAllocateZeroPool(size_t size);

// Copies for a caller that will free them with FreePool; null when the pool refuses.
PoolPtr<std::byte> CopyToPool(ByteSpan bytes);
PoolPtr<char16_t> CopyToPool(TextView text);

// Lets a PoolPtr take a buffer from an out-parameter: `ReadSection(..., Out(section), ...)`.
template <typename T>
class Out {
 public:
  explicit Out(PoolPtr<T>& owner) : owner_(owner) {}
  Out(const Out&) = delete;
  Out& operator=(const Out&) = delete;
  ~Out() { owner_.reset(typed_ != nullptr ? typed_ : static_cast<T*>(untyped_)); }

  operator T**() { return &typed_; }
  operator void**()
    requires(!std::is_void_v<T>)
  {
    return &untyped_;
  }

 private:
  PoolPtr<T>& owner_;
  T* typed_ = nullptr;
  void* untyped_ = nullptr;
};

// The usual two calls for a result of unknown size: `read(&size, buffer)` is asked with no room, and again with the
// room it wanted.
template <typename Read>
Result<Bytes> ReadSized(Read read) {
  size_t size = 0;
  const Status probe = read(&size, static_cast<void*>(nullptr));
  if (IsOk(probe)) return Bytes();
  if (probe != Status::kBufferTooSmall) return probe;
  Bytes buffer = TRY(AllocateBytes(size));
  TRY(read(&size, static_cast<void*>(buffer.data())));
  if (size < buffer.size()) buffer.resize(size);
  return buffer;
}

}  // namespace uefi
