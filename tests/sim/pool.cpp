/*
 * Hands out real heap blocks and records the size of each, so that the totals can be kept and a
 * pointer that was never given out is caught.
 */
#include "tests/sim/pool.h"

#include <algorithm>
#include <cstdlib>

namespace sim {

Pool::~Pool() {
  for (const auto& [block, size] : blocks_) std::free(block);
}

void* Pool::Allocate(size_t size, size_t alignment) {
  constexpr int kJunk = 0xAF;
  void* block = nullptr;
  if (Refuses(size) || posix_memalign(&block, alignment, size) != 0) {
    ++refusals_;
    return nullptr;
  }
  blocks_.emplace(block, size);
  bytes_ += size;
  peak_bytes_ = std::max(peak_bytes_, bytes_);
  return std::memset(block, kJunk, size);
}

void Pool::Free(void* block) {
  const auto entry = blocks_.extract(block);
  if (!entry) Fail("memory was freed that the pool had not given out");
  bytes_ -= entry.mapped();
  std::free(block);
}

void* Pool::Copy(ByteSpan bytes) {
  void* const block = Allocate(bytes.size());
  if (block) std::copy(bytes.begin(), bytes.end(), static_cast<std::byte*>(block));
  return block;
}

void Pool::RefuseAfter(size_t granted, size_t count) {
  to_grant_ = granted;
  to_refuse_ = count;
}

bool Pool::Refuses(size_t size) {
  if (to_grant_ > 0) {
    --to_grant_;
  } else if (to_refuse_ > 0) {
    --to_refuse_;
    return true;
  }
  // A planned grant must still fit: with a capacity of 10 and 8 bytes held, a request for 3 is
  // refused. The min keeps the subtraction from wrapping when a test lowers the capacity below
  // what is held.
  return size > capacity - std::min(capacity, bytes_);
}

}  // namespace sim
