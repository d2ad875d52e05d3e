// Boot options and a Legacy BIOS for the simulated machine, made without the product's own code.
#pragma once

#include <vector>

#include "platform/uefi/legacy_bios.h"
#include "tests/sim/firmware.h"

namespace support {

using Numbers = std::vector<uint16_t>;

inline constexpr uint32_t kActiveOption = 1;

Bytes LoadOptionBytes(TextView description, ByteSpan paths, uint32_t attributes = kActiveOption, ByteSpan data = {});

void SetBootOption(uint16_t number, ByteSpan option);

// For "BootOrder" and its like.
void SetNumbers(TextView name, const Numbers& numbers);
Numbers GetNumbers(TextView name);

// The path of a legacy option, and one group of "LegacyDevOrder".
Bytes BbsPath(uefi::BbsType type);
Bytes LegacyGroupBytes(uefi::BbsType type, const Numbers& entries);

// Installs itself. Every legacy boot fails, and is noted.
class LegacyBios : private uefi::LegacyBiosProtocol {
 public:
  LegacyBios();

  // Returns the BBS index. Without a description the boot manager has to make up a name.
  uint16_t AddDevice(uefi::BbsType type, std::string_view description, uefi::Handle handle = nullptr);
  Numbers Priorities() const;

  std::vector<uefi::BbsEntry> devices;
  std::vector<uefi::HddInfo> hdds;
  std::vector<Numbers> boots;  // The priorities at each.
  Status boot_status = Status::kDeviceError;

 private:
  static Status EFIAPI Boot(LegacyBiosProtocol* self, const uefi::DevicePathProtocol*, uint32_t, const void*);
  static Status EFIAPI GetTables(LegacyBiosProtocol* self, uint16_t* hdd_count, uefi::HddInfo** hdds,
                                 uint16_t* bbs_count, uefi::BbsEntry** bbs_table);
};

}  // namespace support
