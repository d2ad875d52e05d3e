// The driver that checks a BIOS file and writes it to the flash. The firmware has one, and every BIOS file carries the
// one that knows how to write it.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

// The firmware file in which a BIOS image carries its flash driver.
inline constexpr Guid kFlashDriverFile = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"_guid;

// The optional header of a BIOS file.
struct [[gnu::packed]] BiosCapsuleHeader {
  static constexpr Guid kGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

  Guid guid;
  uint32_t header_size;
  uint32_t flags;
  uint32_t file_size;
  uint16_t image_offset;
};
static_assert(sizeof(BiosCapsuleHeader) == 30);

// The texts describe the running firmware until a file has passed Check, and then that file.
struct [[gnu::packed]] FlashInfoBlock {
  uint8_t reserved_0[25];
  const char* major_version;
  const char* minor_version;
  uint64_t reserved_1;
  const char* date;
  uint32_t reserved_2;
  uint32_t* options;         // The caller sets them before each operation.
  uint32_t* remaining_work;  // Set by Check; Update counts it down.
  const char* model;
  const char* error_text;  // After Update has failed.
};
static_assert(offsetof(FlashInfoBlock, major_version) == 25 && offsetof(FlashInfoBlock, date) == 49 &&
              offsetof(FlashInfoBlock, options) == 61 && offsetof(FlashInfoBlock, error_text) == 85);

struct FlashProtocol {
  static constexpr Guid kGuid = "87D4C966-0B3D-486B-8D53-E5D1C9D82E40"_guid;
  static constexpr uint32_t kSuccess = 0;

  using Callback = void(EFIAPI*)();
  // `file` is the whole file. Its size is not passed: the driver takes it from the header.
  using Operation = uint32_t(EFIAPI*)(const void* file, Callback on_progress, uint64_t mode);

  uint64_t reserved;
  FlashInfoBlock* info;
  Operation Update;
  Operation Check;
};
static_assert(sizeof(FlashProtocol) == 32);

}  // namespace uefi
