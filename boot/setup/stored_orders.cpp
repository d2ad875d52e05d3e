#include "boot/setup/stored_orders.h"

#include <algorithm>

#include "boot/options/legacy_bios.h"
#include "boot/options/order_variables.h"
#include "boot/setup/first_error.h"
#include "engine/variables/cache.h"
#include "engine/variables/orders.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/variable.h"

namespace boot {
namespace {

bool Contains(const Order& order, uint16_t entry) { return std::ranges::count(order, entry) != 0; }

Order CachedOrder(engine::VariableIndex index, const OptionList& list) {
  Order order = OrderFromBytes(engine::GetVariableCachedOrNvram(index));
  order.resize(std::min(order.size(), list.options.size()));
  return order;
}

Status WriteOptionAttributes(const BootOptionRecord& option) {
  Result<Bytes> variable = uefi::GetVariableAlloc(option.variable_name, uefi::kGlobalVariableGuid);
  if (!variable || IsError(WriteAt(*variable, 0, option.attributes))) return Status::kSuccess;
  return uefi::SetVariable(option.variable_name, uefi::kGlobalVariableGuid, uefi::kPersistentPublic, *variable);
}

Status ActivateListedOptions(OptionList& list, const Order& cached) {
  FirstError result;
  for (BootOptionRecord& option : list.options) {
    if (!option.hidden()) {
      option.attributes &= ~LoadOption::kActive;
      if (Contains(cached, option.number)) option.attributes |= LoadOption::kActive;
    }
    result.Note(WriteOptionAttributes(option));
  }
  return result.status();
}

Order ReplacePlaceholders(const Order& cached, const OptionList& list) {
  const auto is_disabled = [](const BootOptionRecord& option) { return !option.active() && !option.hidden(); };
  auto disabled = std::ranges::find_if(list.options, is_disabled);
  Order order;
  for (const uint16_t number : cached) {
    if (number != list.placeholder) {
      order.push_back(number);
    } else if (disabled != list.options.end()) {
      order.push_back(disabled->number);
      disabled = std::find_if(disabled + 1, list.options.end(), is_disabled);
    }
  }
  return order;
}

template <typename Write>
Status SaveOptionOrder(engine::VariableIndex index, OptionList& list, Write write) {
  const Order cached = CachedOrder(index, list);
  FirstError result;
  result.Note(ActivateListedOptions(list, cached));
  const Order order = ReplacePlaceholders(cached, list);
  const Status written = write(order);
  order.empty() ? result.NoteDeletion(written) : result.Note(written);
  return result.status();
}

std::vector<BootOptionRecord*> LegacyOptionsInStoredOrder() {
  std::vector<BootOptionRecord*> options;
  for (const uint16_t number : ReadBootOrder()) {
    BootOptionRecord* option = FindBootOption(number);
    if (option && !option->devices.empty()) options.push_back(option);
  }
  return options;
}

// Puts the devices that the group no longer names in the place of its placeholders, and notes their paths.
LegacyGroup MarkDisabledDevices(LegacyGroup group, const BootOptionRecord& option, ByteWriter& disabled_devs) {
  const std::span<const uefi::BbsEntry> table = GetBbsInfo().value_or({}).devices;
  auto free_slot = group.entries.begin();
  for (const LegacyDeviceEntry& device : option.devices) {
    if (Contains(group.entries, device.bbs_index)) continue;
    free_slot = std::find(free_slot, group.entries.end(), BootPlaceholder());
    if (free_slot == group.entries.end()) break;
    *free_slot++ = device.bbs_index | kDisabledDeviceBits;
    if (device.bbs_index >= table.size()) continue;
    if (const auto path = DevicePath::OfHandle(table[device.bbs_index].device_handle)) {
      disabled_devs.Append(path->bytes());
    }
  }
  return group;
}

void AnnounceLegacyOrderChange(ByteSpan order) {
  const Bytes stored = uefi::GetVariableAlloc(kLegacyDevOrderName, kLegacyDevOrderGuid).value_or({});
  if (!Equal(order, stored)) uefi::SignalProtocolEvent(kOrderChangedEvent);
}

Status WriteLegacyDevOrder(ByteSpan order) {
  AnnounceLegacyOrderChange(order);
  uint32_t attributes = 0;
  if (!uefi::GetVariableAlloc(kLegacyDevOrderName, kLegacyDevOrderGuid, &attributes)) {
    attributes = uefi::kPersistentPublic;
  }
  return uefi::SetVariable(kLegacyDevOrderName, kLegacyDevOrderGuid, attributes, order);
}

bool IsDefaultGroupOf(const BootOptionRecord& option, const LegacyGroup& group) {
  return group.type == LegacyDeviceType(option.path) && group.entries.size() == option.devices.size() &&
         std::ranges::count(group.entries, option.devices.front().bbs_index, BbsIndexOf) != 0;
}

}  // namespace

Status SaveBootOrder() {
  return SaveOptionOrder(engine::kBootOrderVariable, BootOptions(), [](const Order& order) {
    if (order != ReadBootOrder()) uefi::SignalProtocolEvent(kOrderChangedEvent);
    return WriteBootOrder(order);
  });
}

Status SaveDriverOrder() { return SaveOptionOrder(engine::kDriverOrderVariable, DriverOptions(), WriteDriverOrder); }

Status SaveLegacyDevOrder() {
  const std::vector<BootOptionRecord*> options = LegacyOptionsInStoredOrder();
  if (options.empty()) return Status::kSuccess;

  ByteWriter cached, stored, disabled_devs;
  std::vector<size_t> offsets;
  for (const BootOptionRecord* option : options) {
    const LegacyGroup group = TRY(ReadCachedGroup(*option));
    offsets.push_back(cached.size());
    WriteLegacyGroup(cached, group);
    WriteLegacyGroup(stored, MarkDisabledDevices(group, *option, disabled_devs));
  }

  // An option's offset serves the stored and the cached order alike, so the groups move only if the write succeeds.
  FirstError result;
  result.Note(WriteLegacyDevOrder(stored.bytes()));
  if (IsOk(result.status())) {
    for (size_t i = 0; i < options.size(); ++i) options[i]->group_offset = offsets[i];
    engine::CacheEntry(engine::VariableCache(), engine::kLegacyDevOrderVariable) = cached.Finish();
  }
  result.NoteDeletion(
      uefi::SetVariable(kDisabledDevsName, kBootManagerVariableGuid, uefi::kPersistentPrivate, disabled_devs.bytes()));
  return result.status();
}

void ApplyDefaultOptionOrder(Bytes& cached, ByteSpan defaults, OptionList& list) {
  Order order;
  for (const uint16_t number : OrderFromBytes(defaults)) {
    if (list.Find(number) && !Contains(order, number)) order.push_back(number);
  }
  order.resize(list.options.size(), list.placeholder);
  cached = Copy(std::as_bytes(std::span(order)));
}

void ApplyDefaultLegacyDevOrder(Bytes& cached, ByteSpan defaults) {
  const Result<BbsInfo> bbs = GetBbsInfo();
  if (!bbs) return;
  const Result<std::vector<LegacyGroup>> groups = ParseLegacyDevOrder(defaults, bbs->devices.size());
  if (!groups) return;

  for (const BootOptionRecord* option : LegacyOptionsInStoredOrder()) {
    const auto group = std::ranges::find_if(*groups, [&](const auto& each) { return IsDefaultGroupOf(*option, each); });
    if (group == groups->end()) continue;
    ByteWriter bytes;
    WriteLegacyGroup(bytes, *group);
    if (const auto place = MutableSlice(cached, option->group_offset, bytes.size())) CopyInto(*place, bytes.bytes());
  }
  AnnounceLegacyOrderChange(cached);
  engine::MarkDisabledEntries(engine::kLegacyDevOrderVariable, cached);
}

}  // namespace boot
