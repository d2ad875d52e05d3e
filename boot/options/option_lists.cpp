#include "boot/options/option_lists.h"

#include <algorithm>

#include "boot/flow/flow_table.h"
#include "boot/options/disk_names.h"
#include "boot/options/hot_key_options.h"
#include "boot/options/order_variables.h"
#include "engine/variables/cache.h"
#include "platform/base/lifetime.h"
#include "platform/base/log.h"
#include "platform/uefi/variable.h"

namespace boot {
namespace {

struct Lists {
  OptionList boot;
  OptionList driver;
  std::optional<uint16_t> current_legacy_group;
};
Lists& AllLists() { return StateOf<Lifetime::kBoot, Lists>(); }

constexpr TextView kBootPrefix = u"Boot";
constexpr TextView kDriverPrefix = u"Driver";
constexpr TextView kKeyPrefix = u"Key";

void AddOption(OptionList& list, TextView prefix, uint16_t number, const Text& name) {
  const Result<Bytes> variable = uefi::GetVariableAlloc(name, uefi::kGlobalVariableGuid);
  if (!variable) return;
  Result<LoadOption> option = ParseLoadOption(*variable);
  if (!option) return Log("%s is malformed and skipped", name);

  // Of two spellings of one number the usual one wins, since that is the one an operating system sees.
  BootOptionRecord record{std::move(*option), number, name};
  if (BootOptionRecord* twin = list.Find(number)) {
    if (name == Format(u"%s%04X", prefix, number)) {
      record.twin_names = std::move(twin->twin_names);
      record.twin_names.push_back(std::move(twin->variable_name));
      *twin = std::move(record);
    } else {
      twin->twin_names.push_back(name);
    }
  } else {
    list.options.push_back(std::move(record));
  }
}

void ReadAllOptions() {
  Lists& lists = AllLists();
  for (const auto& [name, guid] : uefi::ListVariables()) {
    if (guid != uefi::kGlobalVariableGuid) continue;
    if (const auto number = ParseOptionName(name, kBootPrefix)) AddOption(lists.boot, kBootPrefix, *number, name);
    if (const auto number = ParseOptionName(name, kDriverPrefix)) {
      AddOption(lists.driver, kDriverPrefix, *number, name);
    }
    if (ParseOptionName(name, kKeyPrefix)) AddHotKeyBootOption(name);
  }
}

void ReadFirstBootOption() {
  const Order order = OrderFromBytes(engine::GetVariableCachedOrNvram(engine::kBootOrderVariable));
  if (!order.empty()) AddOption(AllLists().boot, kBootPrefix, order.front(), BootOptionVariableName(order.front()));
}

void ChoosePlaceholder(OptionList& list) {
  while (list.placeholder > 0 && list.Find(list.placeholder)) --list.placeholder;
}

}  // namespace

BootOptionRecord* OptionList::Find(uint16_t number) {
  const auto option = std::ranges::find(options, number, &BootOptionRecord::number);
  return option != options.end() ? &*option : nullptr;
}

OptionList& BootOptions() { return AllLists().boot; }

OptionList& DriverOptions() { return AllLists().driver; }

BootOptionRecord* CurrentLegacyGroup() {
  Lists& lists = AllLists();
  return lists.current_legacy_group ? FindBootOption(*lists.current_legacy_group) : nullptr;
}

void SetCurrentLegacyGroup(const BootOptionRecord& option) { AllLists().current_legacy_group = option.number; }

void BuildBootOptionLists() {
  Lists& lists = AllLists();
  lists = {};
  ClearHotKeyBootOptions();
  const bool pass_through = ReadBootFlowVariable() == BootFlow::kPassThrough;
  if (pass_through) {
    ReadFirstBootOption();
  } else {
    ReadAllOptions();
  }

  for (BootOptionRecord& option : lists.boot.options) {
    if (const auto size = GetDevicePathSizeText(option.path)) {
      option.description = Text(TrimTrailingBlanks(option.description)) + *size;
    }
  }
  ChoosePlaceholder(lists.boot);
  ChoosePlaceholder(lists.driver);

  if (pass_through) return;
  RebuildBootOrder();
  RebuildDriverOrder();
  PublishOptionCounts();
}

}  // namespace boot
