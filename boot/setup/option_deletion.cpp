#include "boot/setup/option_deletion.h"

#include <algorithm>
#include <utility>

#include "boot/options/boot_entries.h"
#include "boot/options/order_variables.h"
#include "boot/post/post_service.h"
#include "boot/setup/first_error.h"
#include "engine/hii/strings.h"
#include "engine/setup_flags.h"
#include "engine/variables/cache.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/variable.h"
#include "strings/security.h"

namespace boot {
namespace {

struct Deletion {
  OptionList* list;
  size_t position;
  BootOptionRecord option;
};

// Until they are saved or taken back, oldest first. They stand in the boot's lists, and so live as long.
struct PendingDeletions {
  std::vector<Deletion> deletions;
};
std::vector<Deletion>& Pending() { return StateOf<Lifetime::kBoot, PendingDeletions>().deletions; }

void RemoveFromCachedOrder(engine::VariableIndex index, uint16_t number, size_t remaining_options) {
  Order order = OrderFromBytes(engine::GetVariableCachedOrNvram(index));
  std::erase(order, number);
  // A disabled option was there as a placeholder, and those come last.
  order.resize(std::min(order.size(), remaining_options));
  engine::CacheEntry(engine::VariableCache(), index) = Copy(std::as_bytes(std::span(order)));
}

bool RemoveOption(OptionList& list, engine::VariableIndex order, uint16_t number) {
  const auto option = std::ranges::find(list.options, number, &BootOptionRecord::number);
  if (option == list.options.end() || option->legacy()) return false;
  Pending().push_back({&list, static_cast<size_t>(option - list.options.begin()), std::move(*option)});
  list.options.erase(option);
  RemoveFromCachedOrder(order, number, list.options.size());
  engine::Flags().setup_values_changed = true;
  return true;
}

Status SetCachedCount(engine::VariableIndex index, size_t count) {
  return engine::SetVariableValue(index, 0, static_cast<uint16_t>(count));
}

void ReportDeletion(uefi::StringId text) {
  ShowNotice(engine::EngineString(str::kDeletionSucceeded), engine::EngineString(text));
}

}  // namespace

Status DeleteBootOption(uint16_t number) {
  if (!RemoveOption(BootOptions(), engine::kBootOrderVariable, number)) return Status::kSuccess;
  Discard(SetCachedCount(engine::kBootManagerVariable, BootOptions().options.size()));
  TRY(SetCachedCount(engine::kBootNowCountVariable, CountBootPopupEntries()));
  ReportDeletion(str::kBootOptionDeleted);
  return Status::kSuccess;
}

void DeleteDriverOption(uint16_t number) {
  if (!RemoveOption(DriverOptions(), engine::kDriverOrderVariable, number)) return;
  if (IsOk(SetCachedCount(engine::kDriverManagerVariable, DriverOptions().options.size()))) {
    ReportDeletion(str::kDriverOptionDeleted);
  }
}

Status CommitOptionDeletions() {
  std::vector<Deletion>& pending = Pending();
  if (pending.empty()) return Status::kSuccess;
  FirstError result;
  std::vector<Deletion> unfinished;
  for (Deletion& deletion : pending) {
    // Every spelling of the number goes. What is gone is forgotten, so that the next save tries only what is left.
    BootOptionRecord& option = deletion.option;
    option.twin_names.push_back(std::exchange(option.variable_name, {}));
    std::erase_if(option.twin_names, [&](const Text& name) {
      const Status status = uefi::DeleteVariable(name, uefi::kGlobalVariableGuid);
      result.NoteDeletion(status);
      return IsOk(status) || status == Status::kNotFound;
    });
    if (option.twin_names.empty()) continue;
    option.variable_name = std::move(option.twin_names.back());
    option.twin_names.pop_back();
    unfinished.push_back(std::move(deletion));
  }
  pending = std::move(unfinished);
  PublishOptionCounts();
  return result.status();
}

void UndoOptionDeletions() {
  std::vector<Deletion>& pending = Pending();
  if (pending.empty()) return;
  for (; !pending.empty(); pending.pop_back()) {
    auto& [list, position, option] = pending.back();
    list->options.insert(list->options.begin() + std::min(position, list->options.size()), std::move(option));
  }
  PublishOptionCounts();
}

}  // namespace boot
