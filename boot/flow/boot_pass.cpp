#include "boot/flow/boot_pass.h"

#include "boot/flow/boot_flow.h"
#include "boot/flow/flow_table.h"
#include "boot/options/launch.h"
#include "boot/options/legacy_bios.h"
#include "boot/options/order_variables.h"
#include "boot/passwords/password_record.h"
#include "boot/post/hot_keys.h"
#include "boot/post/post_screen.h"
#include "engine/database/build.h"
#include "engine/hii/strings.h"
#include "engine/startup/entry.h"
#include "engine/startup/hooks.h"
#include "engine/variables/cache.h"
#include "platform/base/log.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/simple_text_input.h"
#include "platform/uefi/simple_text_output.h"
#include "platform/uefi/variable.h"
#include "strings/boot.h"

namespace boot {
namespace {

constexpr Guid kFirstAttemptFailedEvent = "C48D651C-9D0E-4CE7-AD39-EDD1AB836B30"_guid;
constexpr TextView kBootNext = u"BootNext";

bool IsPassThrough() { return State().boot_flow == BootFlow::kPassThrough; }

// A machine that has never been in setup has no password record yet; building the setup data makes one.
void EnsurePasswordRecord() {
  if (engine::CopyCachedVariable(engine::kPasswordVariable).size() >= sizeof(SetupPasswordRecord)) return;
  Discard(engine::SetupEngineExit(engine::ReloadSetupData()));
}

// Inactive options stand last in the order, so the first of them ends it.
Order AutomaticBootOrder() {
  Order order;
  for (const uint16_t number : ReadBootOrder()) {
    const BootOptionRecord* option = FindBootOption(number);
    if (!option || !option->active()) break;
    if (!option->application()) order.push_back(number);
  }
  return order;
}

bool CanBoot(uint16_t number) {
  const BootOptionRecord* option = FindBootOption(number);
  if (!option || !option->active()) return false;
  // A pass-through boot has not matched the options with their groups.
  if (!option->legacy() || IsPassThrough()) return true;
  const Result<LegacyGroup> group = ReadStoredGroup(*option);
  return group && !group->entries.empty() && !IsDisabledEntry(group->entries.front());
}

// Other requests come too late now, and would keep later keys from being read.
void PollForSetupKey() {
  const auto drop_request = [] {
    if (!IsPassThrough()) State().boot_flow = BootFlow::kNormal;
  };
  drop_request();
  RaiseHotKeyPoll();
  drop_request();
}

std::optional<Status> TryOptions(std::span<const uint16_t> order) {
  if (!State().enter_setup) CancelAuxTimer();
  bool attempted = false;
  do {
    for (size_t i = 0; i < order.size(); ++i) {
      if (!CanBoot(order[i])) continue;
      const Status status = LaunchBootOptionByNumber(order[i], order.subspan(i));
      if (!std::exchange(attempted, true)) uefi::SignalProtocolEvent(kFirstAttemptFailedEvent);
      if (IsPassThrough()) return status;
    }
    if (!CanBoot(order.back()) || BootFlowFallback() == Fallback::kEnterSetup) break;
    PollForSetupKey();
  } while (!State().enter_setup);
  return std::nullopt;
}

}  // namespace

PassResult RunBootPass() {
  EnsurePasswordRecord();
  State().post_status = PostPhase::kBooting;
  engine::CallHooks(engine::kHookBeforeBoot);

  if (const auto next = uefi::GetVariableAs<uint16_t>(kBootNext, uefi::kGlobalVariableGuid)) {
    // A pass-through boot knows only the first option, so it leaves the request to the normal boot that follows.
    if (IsPassThrough()) return {.passed_through = Status::kNotStarted};
    Discard(uefi::DeleteVariable(kBootNext, uefi::kGlobalVariableGuid));
    Discard(LaunchBootOptionByNumber(*next));
  }

  const Order order = AutomaticBootOrder();
  if (!order.empty()) return {.had_options = true, .passed_through = TryOptions(order)};
  while (BootFlowFallback() == Fallback::kTryAgain) {
    AskForBootMedium();
    if (State().enter_setup) break;
  }
  return {};
}

void AskForBootMedium() {
  uefi::SystemTable& system = uefi::System();
  Log("Nothing to boot");
  if (!system.con_out || !system.con_in) return;

  State().post_status = PostPhase::kBooting;
  DropLogoScreen();
  RedrawPostScreen();
  Discard(system.con_out->OutputString(system.con_out, engine::EngineString(str::kNoBootOption).c_str()));
  size_t index = 0;
  Discard(uefi::Boot().WaitForEvent(1, &system.con_in->wait_for_key, &index));
  PollForSetupKey();
}

}  // namespace boot
