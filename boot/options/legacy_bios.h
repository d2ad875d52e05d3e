// The Legacy BIOS and the priorities in its table of boot devices, which decide what a legacy boot starts.
#pragma once

#include <span>

#include "boot/options/legacy_groups.h"
#include "boot/options/option_lists.h"
#include "platform/uefi/legacy_bios.h"

namespace boot {

Result<uefi::LegacyBiosProtocol*> LocateLegacyBios();

// Views of the Legacy BIOS's own tables.
struct BbsInfo {
  std::span<const uefi::HddInfo> hdds;
  std::span<uefi::BbsEntry> devices;
};
Result<BbsInfo> GetBbsInfo();

// A null path leaves the choice to the priorities.
Status LegacyBoot(const uefi::DevicePathProtocol* path);

// A legacy option's group as it is stored, or as setup has it in the variable cache.
Result<LegacyGroup> ReadStoredGroup(const BootOptionRecord& option, size_t bbs_count = kUncheckedIndices);
Result<LegacyGroup> ReadCachedGroup(const BootOptionRecord& option);

// Ranks the enabled devices of the legacy options of `order`, first to last; all others become unprioritized.
Status SetBbsPriorities(std::span<const uint16_t> order);

// Ranks one device first, and the others as "BootOrder" has them.
Status PrioritizeLegacyDevice(const LegacyDeviceEntry& device);

}  // namespace boot
