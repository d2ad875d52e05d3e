#include "boot/options/boot_entries.h"

#include <algorithm>

#include "boot/options/legacy_bios.h"
#include "boot/options/order_variables.h"
#include "boot/state.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"
#include "strings/boot.h"

namespace boot {
namespace {

Order CachedBootOrder() { return OrderFromBytes(engine::GetVariableCachedOrNvram(engine::kBootOrderVariable)); }

size_t EntryCount(const BootOptionRecord& option) { return option.legacy() ? option.devices.size() : 1; }

Order OptionNumbers(EntryOrder order) {
  Order numbers = order == EntryOrder::kBootOrder ? CachedBootOrder() : Order();
  numbers.erase(std::ranges::find(numbers, BootPlaceholder()), numbers.end());
  for (const BootOptionRecord& option : BootOptions().options) {
    if (std::ranges::count(numbers, option.number) == 0) numbers.push_back(option.number);
  }
  return numbers;
}

Text GetLegacyGroupName(const BootOptionRecord& option) {
  const Result<LegacyGroup> group = ReadCachedGroup(option);
  if (!group || group->entries.empty()) return option.description;
  if (group->entries.front() == BootPlaceholder()) return engine::EngineString(str::kDisabledInBbsOrder);
  const auto first = std::ranges::find(option.devices, group->entries.front(), &LegacyDeviceEntry::bbs_index);
  return first != option.devices.end() ? first->name : option.description;
}

}  // namespace

std::optional<BootEntry> FindBootEntry(size_t index, EntryOrder order) {
  for (const uint16_t number : OptionNumbers(order)) {
    const BootOptionRecord* option = FindBootOption(number);
    if (!option) break;
    if (index < EntryCount(*option)) return BootEntry{option, option->legacy() ? std::optional(index) : std::nullopt};
    index -= EntryCount(*option);
  }
  return std::nullopt;
}

uint16_t CountBootPopupEntries() {
  uint16_t count = 0;
  for (const BootOptionRecord& option : BootOptions().options) count += EntryCount(option);
  return count;
}

std::optional<Text> GetBootEntryName(size_t index, EntryOrder order) {
  const std::optional<BootEntry> entry = FindBootEntry(index, order);
  if (!entry || (entry->option->hidden() && State().hide_hidden_options)) return std::nullopt;
  return entry->device ? entry->option->devices[*entry->device].name : entry->option->description;
}

std::vector<OfferedBootEntry> ListOfferedBootEntries() {
  std::vector<OfferedBootEntry> offered;
  for (size_t index = 0, count = CountBootPopupEntries(); index < count; ++index) {
    if (IsBootEntryDisabled(index, EntryOrder::kBootOrder)) continue;
    // A hidden option is nameless while hidden options are hidden; past the last option there is no entry.
    std::optional<Text> name = GetBootEntryName(index, EntryOrder::kBootOrder);
    if (name) offered.push_back({index, std::move(*name)});
  }
  return offered;
}

bool IsBootEntryDisabled(size_t index, EntryOrder order, OrderCheck check) {
  if (order == EntryOrder::kBootOrder && CachedBootOrder().empty()) return true;
  const std::optional<BootEntry> entry = FindBootEntry(index, order);
  if (!entry) return false;
  return entry->device ? IsLegacyDeviceDisabled(*entry->option, *entry->device, check)
                       : IsBootOptionDisabled(*entry->option, check);
}

bool IsBootOptionDisabled(const BootOptionRecord& option, OrderCheck check) {
  if (check == OrderCheck::kStored) return !option.active();
  Order order = CachedBootOrder();
  order.resize(std::min(order.size(), BootOptions().options.size()));
  return std::ranges::count(order, option.number) == 0;
}

bool IsLegacyDeviceDisabled(const BootOptionRecord& option, size_t device, OrderCheck check) {
  const Result<LegacyGroup> group = ReadCachedGroup(option);
  if (IsBootOptionDisabled(option, check) || !group ||
      device >= std::min(group->entries.size(), option.devices.size())) {
    return true;
  }
  if (check == OrderCheck::kStored) return IsDisabledEntry(group->entries[device]);
  return std::ranges::count(group->entries, option.devices[device].bbs_index) == 0;
}

Text GetBootOptionName(const BootOptionRecord& option) {
  return option.legacy() ? GetLegacyGroupName(option) : option.description;
}

}  // namespace boot
