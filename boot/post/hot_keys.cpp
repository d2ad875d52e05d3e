#include "boot/post/hot_keys.h"

#include <algorithm>

#include "boot/options/hot_key_options.h"
#include "boot/post/keys.h"
#include "boot/post/post_screen.h"
#include "boot/post/post_service.h"
#include "boot/state.h"
#include "engine/hii/strings.h"
#include "engine/startup/hooks.h"
#include "engine/uefi/key_map.h"
#include "platform/base/lifetime.h"
#include "strings/boot.h"

namespace boot {
namespace {

constexpr uefi::Duration kPollPeriod = uefi::Milliseconds(500);

// The keypad's DEL reads as a point while Num Lock is on.
constexpr uefi::InputKey kSetupKeys[] = {{uefi::kScanDelete}, {uefi::kScanF2}, {.unicode_char = u'.'}};
constexpr uefi::InputKey kBootMenuKey{uefi::kScanF8};
constexpr uefi::InputKey kTextScreenKey{.unicode_char = uefi::kCharTab};

struct HotKeys {
  uefi::Event poll_timer;
  std::span<const KeyChecker> checkers;
  bool boot_menu_message_shown = false;
};
HotKeys& Keys() { return StateOf<Lifetime::kBoot, HotKeys>(); }

bool MatchKeyChecker(const uefi::KeyRecord& key) {
  for (const KeyChecker checker : Keys().checkers) {
    if (const BootFlowHandler handler = checker(key)) {
      SetBoardKeyHandler(handler);
      return true;
    }
  }
  return false;
}

void OnBootMenuKey() {
  if (!std::exchange(Keys().boot_menu_message_shown, true)) {
    Discard(ShowPostMessage(engine::EngineString(str::kEnteringBootMenu)));
  }
  State().boot_flow = BootFlow::kBootMenu;
}

void HandleKey(const uefi::KeyRecord& key) {
  if (std::ranges::any_of(kSetupKeys, [&](uefi::InputKey setup_key) { return engine::MatchKey(key, setup_key); })) {
    State().enter_setup = true;
  } else if (engine::MatchKey(key, kBootMenuKey)) {
    OnBootMenuKey();
  } else if (const auto option_number = FindHotKeyBootOption(key)) {
    State().hot_key_option_number = option_number;
    State().boot_flow = BootFlow::kHotKeyOption;
  } else if (MatchKeyChecker(key)) {
    State().boot_flow = BootFlow::kBoardKey;
  } else if (key.key == kTextScreenKey && State().quiet_boot) {
    DropLogoScreen();
    engine::CallHooks(engine::kHookTabKey);
    RedrawPostScreen();
  }
}

}  // namespace

void SetKeyCheckerList(std::span<const KeyChecker> checkers) { Keys().checkers = checkers; }

void StartHotKeyPollTimer() {
  uefi::Event& timer = Keys().poll_timer;
  if (timer) return;
  timer = uefi::Event::Timer(uefi::TimerDelay::kPeriodic, kPollPeriod, OnHotKeyTimer).value_or({});
  if (timer) timer.Signal();
}

void StopHotKeyPollTimer() { Keys().poll_timer.Close(); }

void RaiseHotKeyPoll() { OnHotKeyTimer(nullptr, nullptr); }

void EFIAPI OnHotKeyTimer(uefi::EventHandle timer, void* context) {
  engine::CallHooksWithArgs(engine::kHookHotKeyPoll, PollPostHotKeys, timer, context);
}

void PollPostHotKeys(uefi::EventHandle, void*) {
  const auto keyboard = LocateKeyboard();
  if (!keyboard || !uefi::System().con_in || State().enter_setup || State().boot_flow != BootFlow::kNormal) return;
  while (const auto key = ReadFirstKey(**keyboard)) HandleKey(*key);
}

}  // namespace boot
