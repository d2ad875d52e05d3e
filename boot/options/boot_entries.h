// The entries of the boot menus: one for each UEFI option, and one for each device of a legacy option.
#pragma once

#include "boot/options/option_lists.h"

namespace boot {

// An index means the same entry in naming, testing and booting only when all three are given the same order.
enum class EntryOrder {
  kList,
  kBootOrder,  // As setup has it in the variable cache, the disabled options last.
};

// Whether "disabled" goes by what is stored, or by the orders as they stand in setup.
enum class OrderCheck : bool { kStored, kCached };

struct BootEntry {
  const BootOptionRecord* option;
  std::optional<size_t> device;  // Its position among the devices of a legacy option.
};

std::optional<BootEntry> FindBootEntry(size_t index, EntryOrder order);

uint16_t CountBootPopupEntries();

// None past the last entry, and for a hidden option while hidden options are hidden.
std::optional<Text> GetBootEntryName(size_t index, EntryOrder order);

struct OfferedBootEntry {
  size_t index;  // In boot order.
  Text name;
};

// What the boot menus offer: the entries in boot order that are neither disabled nor without a name.
std::vector<OfferedBootEntry> ListOfferedBootEntries();

// An index past the last entry is not disabled.
bool IsBootEntryDisabled(size_t index, EntryOrder order, OrderCheck check = OrderCheck::kStored);
bool IsBootOptionDisabled(const BootOptionRecord& option, OrderCheck check);
bool IsLegacyDeviceDisabled(const BootOptionRecord& option, size_t device, OrderCheck check);

// A legacy option goes by the name of its first device.
Text GetBootOptionName(const BootOptionRecord& option);

}  // namespace boot
