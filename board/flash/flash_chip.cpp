#include "board/flash/flash_chip.h"

#include <algorithm>

#include "platform/uefi/event.h"

// The chip is addressed as memory. Hardware would ask every register model about each of its millions of bytes.
namespace board::flash_chip {
namespace {

constexpr uintptr_t kBase = (uintptr_t{1} << 32) - kSize;
constexpr size_t kWriteBufferSize = 256;
constexpr std::byte kErased{0xFF};

enum Command : uint8_t {
  kEraseBlock = 0x20,
  kClearStatus = 0x50,
  kConfirm = 0xD0,
  kWriteToBuffer = 0xE8,
  kReadArray = 0xFF,
};

constexpr uint8_t kStatusReady = 0x80;
constexpr uint8_t kStatusErrors = 0x3A;  // Erase, program, supply voltage and block lock.
constexpr uefi::Duration kPollInterval = uefi::Microseconds(50);
constexpr int kMostPolls = 100'000;

using Address = volatile uint8_t*;

uintptr_t BlockAddress(size_t block) { return kBase + block * kBlockSize; }

// After a command, every address reads as the status register.
Status WaitUntilReady(Address address) {
  for (int poll = 0; poll < kMostPolls; ++poll) {
    const uint8_t status = *address;
    if (status & kStatusReady) return status & kStatusErrors ? Status::kDeviceError : Status::kSuccess;
    uefi::Stall(kPollInterval);
  }
  return Status::kTimeout;
}

Status Erase(Address block) {
  *block = kEraseBlock;
  *block = kConfirm;
  return WaitUntilReady(block);
}

Status Program(Address start, ByteSpan bytes) {
  if (std::all_of(bytes.begin(), bytes.end(), [](std::byte byte) { return byte == kErased; })) return Status::kSuccess;
  *start = kWriteToBuffer;
  TRY(WaitUntilReady(start));
  *start = static_cast<uint8_t>(bytes.size() - 1);
  for (size_t i = 0; i < bytes.size(); ++i) start[i] = static_cast<uint8_t>(bytes[i]);
  *start = kConfirm;
  return WaitUntilReady(start);
}

Status EraseAndProgram(Address block, ByteSpan contents) {
  TRY(Erase(block));
  for (size_t offset = 0; offset < kBlockSize; offset += kWriteBufferSize) {
    TRY(Program(block + offset, contents.subspan(offset, kWriteBufferSize)));
  }
  return Status::kSuccess;
}

}  // namespace

ByteSpan Contents() { return BytesAt(reinterpret_cast<const void*>(kBase), kSize); }

bool BlockHolds(size_t block, ByteSpan contents) {
  return Equal(Contents().subspan(block * kBlockSize, kBlockSize), contents);
}

Status WriteBlock(size_t block, ByteSpan contents) {
  CHECK(block < kBlockCount && contents.size() == kBlockSize);
  const auto address = reinterpret_cast<Address>(BlockAddress(block));
  const Status written = EraseAndProgram(address, contents);
  if (IsError(written)) *address = kClearStatus;
  *address = kReadArray;
  TRY(written);
  return BlockHolds(block, contents) ? Status::kSuccess : Status::kCrcError;
}

}  // namespace board::flash_chip
