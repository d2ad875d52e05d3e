#include "boot/flow/boot_flow.h"

#include <algorithm>

#include "boot/flow/boot_pass.h"
#include "boot/flow/cmos_check.h"
#include "boot/flow/flow_table.h"
#include "boot/hooks/board_variables.h"
#include "boot/options/legacy_bios.h"
#include "boot/passwords/password_record.h"
#include "boot/post/hot_keys.h"
#include "boot/post/keys.h"
#include "boot/post/post_screen.h"
#include "engine/front_end.h"
#include "engine/hii/languages.h"
#include "engine/hii/title_strings.h"
#include "engine/startup/hooks.h"
#include "engine/variables/cache.h"
#include "platform/base/hardware.h"
#include "platform/base/lifetime.h"
#include "platform/base/log.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/variable.h"

namespace boot {
namespace {

using uefi::Duration;
using uefi::TimerDelay;

constexpr Guid kWaitBeginsEvent = "1CBFC9B6-7F1E-4E9E-801F-FBCE4D92A76D"_guid;
constexpr Guid kWaitEndedEvent = "CAD40D6E-C871-4398-910D-2D74EE94711A"_guid;
constexpr Guid kSetupReturnedEvent = "03CCB061-CDA8-4C45-9609-ECDBCFD9E239"_guid;

constexpr uint16_t kDefaultTimeoutSeconds = 10;
constexpr uint16_t kNoTimeout = 0xFFFF;
constexpr uint16_t kLongestExactTimeout = 6552;
constexpr Duration kLongestTimeout = uefi::Milliseconds(6'553'400);
constexpr Duration kWaitPollInterval = uefi::Milliseconds(1);
constexpr Duration kHeldKeyPollPeriod = uefi::Milliseconds(100);

// A flow that is asked to run from within itself, as the boot menu in setup does, enters setup instead.
struct Flow {
  bool running = false;
};
bool& FlowRunning() { return StateOf<Lifetime::kBoot, Flow>().running; }

// A pass-through boot has no wait of its own, so a user who is holding a key gets one second here.
void WaitForHeldKey() {
  constexpr uint16_t kKeyboardStatusPort = 0x64, kPostCodePort = 0x80;
  constexpr uint8_t kByteWaiting = 0x01;
  if (State().enter_setup || ReadBootFlowVariable() != BootFlow::kPassThrough) return;
  const uint8_t keyboard = GetHardware().ReadPort8(kKeyboardStatusPort);
  if (!(keyboard & kByteWaiting)) return;

  const auto timer = uefi::Event::Timer(TimerDelay::kPeriodic, kHeldKeyPollPeriod, OnHotKeyTimer);
  GetHardware().WritePort8(kPostCodePort, keyboard);
  uefi::Stall(uefi::Seconds(1));
  RaiseHotKeyPoll();
}

void TakeOverFromPost() {
  if (uefi::GetVariableAs<uint8_t>(kFlashRequestName, kFlashRequestGuid).value_or(0) == 1) {
    State().boot_flow = BootFlow::kFlashUtility;
  }
  engine::CallHooks(engine::kHookBootFlowStart);
  EnsurePostScreen();
  if (engine::VariableCache().empty()) Discard(engine::LoadVariableCache());
  StopHotKeyPollTimer();
  WaitForHeldKey();
}

// Nothing means to wait for ever. A value of another size than a number of seconds, as an operating system may leave,
// counts as missing and is written over.
std::optional<Duration> ReadTimeout() {
  const Bytes stored = engine::GetVariableByIndex(engine::kTimeoutVariable);
  const bool well_formed = stored.size() == sizeof(uint16_t);
  const uint16_t seconds = well_formed ? ReadAt<uint16_t>(stored, 0).value_or(0) : kDefaultTimeoutSeconds;
  if (!well_formed) Discard(engine::SetVariableByIndex(engine::kTimeoutVariable, BytesOf(seconds)));
  if (seconds == kNoTimeout) return std::nullopt;
  return seconds <= kLongestExactTimeout ? uefi::Seconds(seconds) : kLongestTimeout;
}

bool IsZero(std::optional<Duration> timeout) { return timeout && timeout->ticks == 0; }

bool IsRequestPending() { return State().enter_setup || State().boot_flow != BootFlow::kNormal; }

// Weighs what was asked for so far against what another driver asked for in the variable, which wins. False when the
// user wants something that a pass-through boot cannot give.
bool ReconcileBootFlow() {
  if (!IsRequestPending()) return true;
  const BootFlow stored = ReadBootFlowVariable();
  if (stored == BootFlow::kNormal) {
    WriteBootFlowVariable(State().boot_flow);
    return true;
  }
  if (stored == BootFlow::kPassThrough && (State().enter_setup || State().boot_flow != stored)) return false;
  State().boot_flow = BootFlow::kNormal;
  return true;
}

void WaitForRequest(std::optional<Duration> timeout) {
  bool expired = IsZero(timeout);
  uefi::Event timer;
  if (timeout && !expired) {
    timer = uefi::Event::Timer(TimerDelay::kRelative, *timeout, uefi::SetFlagNotify, &expired).value_or({});
    if (!timer) expired = true;
  }

  uefi::SignalProtocolEvent(kWaitBeginsEvent);
  Log("Waiting for a hot key");
  bool preparing = true;
  while (!expired && !IsRequestPending()) {
    RaiseHotKeyPoll();
    engine::CallHooks(engine::kHookBootWaitTick);
    if (preparing && !IsRequestPending()) preparing = engine::AttachedFrontEnd().PrepareAhead();
    uefi::Stall(kWaitPollInterval);
  }
  uefi::SignalProtocolEvent(kWaitEndedEvent);
}

// kUnsupported for a user who may not enter.
Status EnterSetup() {
  BootState& state = State();
  // The request is spent either way; while it stands, no hot key is read.
  const ScopeExit spend_request([&] { state.enter_setup = false; });
  if (state.post_access_level == AccessLevel::kRestricted) return Status::kUnsupported;

  state.enter_setup = true;
  CancelAuxTimer();
  const ScopedValue no_messages(state.post_messages_enabled, false);
  const ScopedValue active(state.setup_active, true);
  if (state.post_status != PostPhase::kBootMenu) state.post_status = PostPhase::kSetupEntered;
  ResetConsoleInput();
  Log(state.post_status == PostPhase::kBootMenu ? "Entering the boot menu" : "Entering setup");
  const Status status = engine::AttachedFrontEnd().EnterSetupUi();
  uefi::SignalProtocolEvent(kSetupReturnedEvent);
  return status;
}

// Hands the boot back to the platform, which will call again for a normal one.
Status ResetBootFlow(Status status) {
  State().boot_flow = BootFlow::kNormal;
  WriteBootFlowVariable(BootFlow::kNormal);
  return status;
}

// Returns only at the end of a pass-through boot.
Status AlternateSetupAndBooting() {
  if (State().enter_setup) Discard(EnterSetup());
  while (true) {
    const PassResult pass = RunBootPass();
    if (pass.passed_through) return *pass.passed_through;

    if (State().post_access_level == AccessLevel::kRestricted) {
      if (!std::exchange(State().enter_setup, false)) Discard(LegacyBoot(nullptr));
      if (!pass.had_options) AskForBootMedium();
    } else if (IsError(EnterSetup())) {
      AskForBootMedium();
    }
  }
}

}  // namespace

Status RunBootFlow() {
  if (FlowRunning()) return EnterSetup();
  const ScopedValue running(FlowRunning(), true);
  TakeOverFromPost();

  const uefi::ScopedTpl level(uefi::Tpl::kApplication);
  BuildBootOptionLists();
  engine::LoadLanguageList();
  engine::FormatTitleStrings();
  State().post_status = PostPhase::kOptionsLoaded;

  const std::optional<Duration> timeout = ReadTimeout();
  RaiseHotKeyPoll();
  if (!ReconcileBootFlow()) return ResetBootFlow(Status::kUnsupported);
  CheckCmosFailure();

  const WaitRule rule = RunBootFlowTable();
  if (State().boot_flow != BootFlow::kPassThrough) {
    State().boot_flow = BootFlow::kNormal;
  } else if (State().post_access_level == AccessLevel::kNone && GetInstalledPasswords().user) {
    return ResetBootFlow(Status::kUnsupported);
  }

  if (rule == WaitRule::kHold) {
    State().booting_barred = true;
    // A hold stops the clock, but a timeout of zero has run out already.
    WaitForRequest(IsZero(timeout) ? timeout : std::nullopt);
    while (true) {
      if (IsError(EnterSetup())) AskForBootMedium();
    }
  }
  WaitForRequest(rule == WaitRule::kNoWait ? Duration{} : timeout);
  if (State().boot_flow != BootFlow::kNormal) {
    WriteBootFlowVariable(State().boot_flow);
    RunBootFlowTable();
  }
  return ResetBootFlow(AlternateSetupAndBooting());
}

void CancelAuxTimer() { State().aux_timer.Close(); }

}  // namespace boot
