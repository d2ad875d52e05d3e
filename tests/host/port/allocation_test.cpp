/*
 * Exercises the allocator over a simulated firmware pool, whose block count shows how many buffers
 * are held. Freed memory may be kept for later requests, so the tests call ReleaseUnusedMemory
 * before they compare the count with the one taken at the start. Failures show as a null result
 * with the reason in errno.
 */
#include "platform/runtime/allocation.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "tests/host/support/printers.h"
#include "tests/sim/firmware.h"

namespace runtime {
namespace {

TEST(Allocation, BlocksAreAlignedZeroedAndKeepTheirBytesWhenResized) {
  sim::Firmware firmware;
  const size_t blocks_before = firmware.pool.blocks();

  auto* block = static_cast<char*>(AllocZeroed(5));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
  EXPECT_TRUE(IsAllZero(BytesAt(block, 5)));
  std::strcpy(block, "abcd");
  block = static_cast<char*>(Reallocate(block, 5000));
  EXPECT_STREQ(block, "abcd");
  block = static_cast<char*>(Reallocate(block, 2));
  EXPECT_EQ(std::string_view(block, 2), "ab");

  block = static_cast<char*>(Reallocate(block, 100'000));
  EXPECT_EQ(std::string_view(block, 2), "ab");
  EXPECT_EQ(Reallocate(block, 99'000), block);

  // Size 0 frees the block and returns null, so no Free follows; the count below would show a
  // leak.
  EXPECT_EQ(Reallocate(block, 0), nullptr);
  ReleaseUnusedMemory();
  EXPECT_EQ(firmware.pool.blocks(), blocks_before);
}

// Many small blocks, of every class, freed out of order: each keeps its bytes, the firmware sees a few chunks rather
// than a buffer a block, and once all are freed the chunks go back.
TEST(Allocation, SmallBlocksShareChunksThatGoBackToThePool) {
  sim::Firmware firmware;
  const size_t blocks_before = firmware.pool.blocks();

  std::vector<std::pair<std::byte*, size_t>> blocks;
  for (size_t i = 0; i < 1500; ++i) {
    // As 7 is odd, the first 1024 turns give every size from 1 to 1024 once, in mixed order; i =
    // 147 gives 1 + 1029 % 1024 = 6.
    const size_t size = 1 + i * 7 % 1024;
    auto* block = static_cast<std::byte*>(Allocate(size));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    // The fill is the low byte of i, so blocks allocated one after the other differ and an overlap
    // shows.
    std::memset(block, static_cast<int>(i), size);
    blocks.emplace_back(block, size);
  }
  EXPECT_LT(firmware.pool.blocks() - blocks_before, 100u);

  const auto intact = [&](size_t i) {
    const auto [block, size] = blocks[i];
    return std::all_of(block, block + size, [&](std::byte b) { return b == static_cast<std::byte>(i); });
  };
  for (size_t i = 0; i < blocks.size(); i += 2) Free(std::exchange(blocks[i].first, nullptr));
  for (size_t i = 1; i < blocks.size(); i += 2) EXPECT_TRUE(intact(i)) << i;
  // The freed slots are used again.
  const size_t blocks_after_half = firmware.pool.blocks();
  for (size_t i = 0; i < blocks.size(); i += 2) {
    blocks[i].first = static_cast<std::byte*>(Allocate(blocks[i].second));
    std::memset(blocks[i].first, static_cast<int>(i), blocks[i].second);
  }
  EXPECT_EQ(firmware.pool.blocks(), blocks_after_half);
  // The test comes before the decrement, so index 0 is still visited and the loop ends without
  // using a wrapped index.
  for (size_t i = blocks.size(); i-- > 0;) {
    EXPECT_TRUE(intact(i)) << i;
    Free(blocks[i].first);
  }
  // One chunk of each class is kept for the next block.
  EXPECT_LE(firmware.pool.blocks() - blocks_before, 12u);
  ReleaseUnusedMemory();
  EXPECT_EQ(firmware.pool.blocks(), blocks_before);
}

TEST(Allocation, ASmallBlockGrowsInPlaceWithinItsClass) {
  sim::Firmware firmware;
  auto* block = static_cast<char*>(Allocate(20));
  // Nineteen characters and the terminator fill the 20 bytes exactly.
  std::strcpy(block, "nineteen characters");
  EXPECT_EQ(Reallocate(block, 32), block);
  block = static_cast<char*>(Reallocate(block, 40));
  EXPECT_STREQ(block, "nineteen characters");
  block = static_cast<char*>(Reallocate(block, 3000));
  EXPECT_STREQ(block, "nineteen characters");
  Free(block);
  ReleaseUnusedMemory();
}

// Takes errno and sets it back to 0, so that each check sees the error of its own call; -1 means
// that a block came back.
int ErrorOf(const void* result) { return result == nullptr ? std::exchange(errno, 0) : -1; }

TEST(Allocation, FailuresSetErrnoAndLeaveTheBlockAlone) {
  sim::Firmware firmware;
  auto* block = std::strcpy(static_cast<char*>(Allocate(5)), "kept");
  alignas(16) char foreign[64] = {};

  errno = 0;
  EXPECT_EQ(ErrorOf(Reallocate(nullptr, 0)), 0);
  EXPECT_EQ(ErrorOf(Allocate(0)), EINVAL);
  // Five bytes more would wrap this size to 0, so rounding it up must not turn it into a small
  // request.
  EXPECT_EQ(ErrorOf(Allocate(SIZE_MAX - 4)), ENOMEM);
  // The pointer is aligned to 16 and lies inside the array, so its alignment does not give it
  // away.
  EXPECT_EQ(ErrorOf(Reallocate(foreign + 32, 8)), EFAULT);
  firmware.pool.RefuseAfter(0);
  // The old block may be let go only once the new one is there, or its text would be lost here.
  EXPECT_EQ(ErrorOf(Reallocate(block, 100)), ENOMEM);
  EXPECT_STREQ(block, "kept");
  Free(block);
  ReleaseUnusedMemory();
}

}  // namespace
}  // namespace runtime
