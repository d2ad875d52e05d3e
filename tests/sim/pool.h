// The firmware's pool and page allocator: counts what is held, and refuses when told to.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "tests/sim/support.h"

namespace sim {

class Pool {
 public:
  Pool() = default;
  Pool(const Pool&) = delete;
  ~Pool();

  // Null when refused. New memory holds junk, as on a real machine.
  void* Allocate(size_t size, size_t alignment = alignof(std::max_align_t));
  void Free(void* block);

  void* Copy(ByteSpan bytes);
  char16_t* Copy(TextView text) { return static_cast<char16_t*>(Copy(TerminatedBytes(text))); }
  template <class T>
  T* New(const T& value) {
    return static_cast<T*>(Copy(BytesAt(&value, sizeof value)));
  }

  // Grants `granted` more requests, then refuses `count` of them.
  void RefuseAfter(size_t granted, size_t count = SIZE_MAX);
  void StopRefusing() { RefuseAfter(0, 0); }

  size_t blocks() const { return blocks_.size(); }
  size_t bytes() const { return bytes_; }
  size_t peak_bytes() const { return peak_bytes_; }
  size_t refusals() const { return refusals_; }

  // A request that would take `bytes()` beyond this is refused.
  size_t capacity = size_t{512} << 20;

 private:
  bool Refuses(size_t size);

  std::unordered_map<void*, size_t> blocks_;
  size_t bytes_ = 0;
  size_t peak_bytes_ = 0;
  size_t refusals_ = 0;
  size_t to_grant_ = 0;
  size_t to_refuse_ = 0;
};

}  // namespace sim
