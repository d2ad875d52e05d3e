#include "boot/options/legacy_bios.h"

#include <algorithm>

#include "boot/options/order_variables.h"
#include "engine/variables/cache.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/variable.h"

namespace boot {
namespace {

using uefi::BbsEntry;

Result<std::span<BbsEntry>> ResetPriorities() {
  const std::span<BbsEntry> table = TRY(GetBbsInfo()).devices;
  for (BbsEntry& device : table) {
    if (device.priority < BbsEntry::kDoNotBoot) device.priority = BbsEntry::kUnprioritized;
  }
  return table;
}

using MayRank = bool (*)(uint16_t priority);

void AssignGroupPriorities(std::span<BbsEntry> table, uint16_t& next, const BootOptionRecord& option,
                           MayRank may_rank) {
  const Result<LegacyGroup> group = ReadStoredGroup(option, table.size());
  if (!group) return;
  for (const LegacyDeviceEntry& device : option.devices) {
    const bool enabled = std::ranges::count(group->entries, device.bbs_index) > 0;
    // The device that the user has just picked by hand keeps its rank.
    if (!enabled && device.bbs_index < table.size() && table[device.bbs_index].priority != 0) {
      table[device.bbs_index].priority = BbsEntry::kDoNotBoot;
    }
  }
  for (const uint16_t entry : group->entries) {
    BbsEntry& device = table[BbsIndexOf(entry)];
    if (!IsDisabledEntry(entry) && may_rank(device.priority)) device.priority = next++;
  }
}

void AssignLegacyPriorities(std::span<BbsEntry> table, uint16_t next, std::span<const uint16_t> order,
                            MayRank may_rank) {
  for (const uint16_t number : order) {
    if (const BootOptionRecord* option = FindBootOption(number)) AssignGroupPriorities(table, next, *option, may_rank);
  }
}

}  // namespace

Result<uefi::LegacyBiosProtocol*> LocateLegacyBios() {
  auto* bios = uefi::LocateProtocol<uefi::LegacyBiosProtocol>();
  if (!bios) return Status::kNotFound;
  return bios;
}

Result<BbsInfo> GetBbsInfo() {
  uefi::LegacyBiosProtocol* bios = TRY(LocateLegacyBios());
  uint16_t hdd_count = 0, bbs_count = 0;
  uefi::HddInfo* hdds = nullptr;
  BbsEntry* devices = nullptr;
  TRY(bios->GetBbsInfo(bios, &hdd_count, &hdds, &bbs_count, &devices));
  return BbsInfo{{hdds, hdd_count}, {devices, bbs_count}};
}

Status LegacyBoot(const uefi::DevicePathProtocol* path) {
  uefi::LegacyBiosProtocol* bios = TRY(LocateLegacyBios());
  return bios->LegacyBoot(bios, path, 0, nullptr);
}

Result<LegacyGroup> ReadStoredGroup(const BootOptionRecord& option, size_t bbs_count) {
  if (option.devices.empty()) return Status::kNotFound;
  const Bytes variable = TRY(uefi::GetVariableAlloc(kLegacyDevOrderName, kLegacyDevOrderGuid));
  return ParseLegacyGroup(variable, option.group_offset, bbs_count);
}

Result<LegacyGroup> ReadCachedGroup(const BootOptionRecord& option) {
  if (option.devices.empty()) return Status::kNotFound;
  const Bytes variable = engine::GetVariableCachedOrNvram(engine::kLegacyDevOrderVariable);
  return ParseLegacyGroup(variable, option.group_offset, kUncheckedIndices);
}

Status SetBbsPriorities(std::span<const uint16_t> order) {
  AssignLegacyPriorities(TRY(ResetPriorities()), 0, order,
                         [](uint16_t priority) { return priority != 0 && priority != BbsEntry::kDoNotBoot; });
  return Status::kSuccess;
}

Status PrioritizeLegacyDevice(const LegacyDeviceEntry& device) {
  const std::span<BbsEntry> table = TRY(ResetPriorities());
  if (device.bbs_index >= table.size()) return Status::kNotFound;
  table[device.bbs_index].priority = 0;
  AssignLegacyPriorities(table, 1, ReadBootOrder(),
                         [](uint16_t priority) { return priority == BbsEntry::kUnprioritized; });
  return Status::kSuccess;
}

}  // namespace boot
