#include "boot/options/legacy_order.h"

#include <algorithm>

#include "boot/options/legacy_bios.h"
#include "boot/options/legacy_names.h"
#include "boot/options/order_variables.h"
#include "platform/uefi/variable.h"

namespace boot {
namespace {

bool IsGroupOfBootOption(const BootOptionRecord& option, const LegacyGroup& group, const BbsInfo& bbs) {
  if (group.entries.empty() || group.type != LegacyDeviceType(option.path)) return false;
  if (!option.second_path) return true;
  const auto device = DevicePath::OfHandle(bbs.devices[BbsIndexOf(group.entries.front())].device_handle);
  if (!device || *device == *option.second_path) return true;
  return !device->empty() && static_cast<uint32_t>(device->nodes().front().type()) == group.type;
}

bool IsDeviceInDisabledDevs(const uefi::BbsEntry& device) {
  const Result<Bytes> variable = uefi::GetVariableAlloc(kDisabledDevsName, kBootManagerVariableGuid);
  if (!variable) return false;
  const auto path = DevicePath::OfHandle(device.device_handle);
  return !path || std::ranges::count(ParseDisabledDevs(*variable), *path) > 0;
}

// A BBS index may have passed to another device since the last boot, so only the device that the user disabled stays
// so.
void SettleDisabledDevices(LegacyGroup& group, const BbsInfo& bbs) {
  const bool network = group.type == static_cast<uint32_t>(uefi::BbsType::kNetwork);
  for (uint16_t& entry : group.entries) {
    if (IsDisabledEntry(entry) && (network || !IsDeviceInDisabledDevs(bbs.devices[BbsIndexOf(entry)]))) {
      entry = BbsIndexOf(entry);
    }
  }
  auto first_disabled = group.entries.begin();
  for (uint16_t& entry : group.entries) {
    if (!IsDisabledEntry(entry)) std::swap(*first_disabled++, entry);
  }
}

// Takes the option's group out of `unclaimed` and appends it to the new variable.
bool ClaimGroup(BootOptionRecord& option, std::vector<LegacyGroup>& unclaimed, const BbsInfo& bbs,
                ByteWriter& variable) {
  const auto group =
      std::ranges::find_if(unclaimed, [&](const LegacyGroup& each) { return IsGroupOfBootOption(option, each, bbs); });
  if (group == unclaimed.end()) return false;

  SettleDisabledDevices(*group, bbs);
  option.group_offset = variable.size();
  option.devices.clear();
  for (const uint16_t entry : group->entries) {
    option.devices.push_back({BbsIndexOf(entry), GetLegacyDeviceName(bbs, BbsIndexOf(entry))});
  }
  WriteLegacyGroup(variable, *group);
  unclaimed.erase(group);
  return true;
}

// Returns the number of groups.
Result<size_t> RewriteVariables(const BbsInfo& bbs) {
  uint32_t attributes = 0;
  const Result<Bytes> stored = uefi::GetVariableAlloc(kLegacyDevOrderName, kLegacyDevOrderGuid, &attributes);
  const Order old_order = ReadBootOrder();
  if (!stored || old_order.empty()) return 0u;

  std::vector<LegacyGroup> unclaimed = TRY(ParseLegacyDevOrder(*stored, bbs.devices.size()));
  const size_t group_count = unclaimed.size();
  ByteWriter variable;
  Order order;
  for (const uint16_t number : old_order) {
    BootOptionRecord* option = FindBootOption(number);
    if (option && (!option->legacy() || ClaimGroup(*option, unclaimed, bbs, variable))) order.push_back(number);
  }
  Discard(uefi::SetVariable(kLegacyDevOrderName, kLegacyDevOrderGuid, attributes, variable.bytes()));
  Discard(WriteBootOrder(order));
  return group_count - unclaimed.size();
}

}  // namespace

void RebuildLegacyDevOrder() {
  const Result<BbsInfo> bbs = GetBbsInfo();
  if (!bbs) return;
  if (const Result<size_t> group_count = RewriteVariables(*bbs)) {
    PublishCount(u"LegacyDev", kLegacyDevOrderGuid, *group_count);
    PublishCount(u"LegacyGroup", kLegacyDevOrderGuid, 0);
  }
}

}  // namespace boot
