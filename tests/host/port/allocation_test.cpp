#include "port/allocation.h"

#include <cerrno>
#include <cstring>

#include "tests/host/support/printers.h"
#include "tests/sim/firmware.h"

namespace port {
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

  EXPECT_EQ(Reallocate(block, 0), nullptr);
  EXPECT_EQ(firmware.pool.blocks(), blocks_before);
}

int ErrorOf(const void* result) { return result == nullptr ? std::exchange(errno, 0) : -1; }

TEST(Allocation, FailuresSetErrnoAndLeaveTheBlockAlone) {
  sim::Firmware firmware;
  auto* block = std::strcpy(static_cast<char*>(Allocate(5)), "kept");
  alignas(16) char foreign[64] = {};

  errno = 0;
  EXPECT_EQ(ErrorOf(Reallocate(nullptr, 0)), 0);
  EXPECT_EQ(ErrorOf(Allocate(0)), EINVAL);
  EXPECT_EQ(ErrorOf(Allocate(SIZE_MAX - 4)), ENOMEM);
  EXPECT_EQ(ErrorOf(Reallocate(foreign + 32, 8)), EFAULT);
  firmware.pool.RefuseAfter(0);
  EXPECT_EQ(ErrorOf(Reallocate(block, 100)), ENOMEM);
  EXPECT_STREQ(block, "kept");
  Free(block);
}

}  // namespace
}  // namespace port
