/*
 * Runs a small hook table and the key map and checks which handlers are called, in what order and
 * with what result. The handlers append a letter to one shared string, and the fallback appends
 * '!', so the string is the record of the calls. It is not cleared between steps, so later
 * expectations include the earlier letters.
 */
#include <string>

#include "engine/startup/hooks.h"
#include "engine/uefi/key_map.h"
#include "platform/base/scope_exit.h"
#include "tests/host/support/printers.h"

namespace engine {
namespace {

std::string calls;

// The type of kResult becomes the return type, so one template makes handlers that return bool or
// Status.
template <char kName, auto kResult = true>
auto Record() {
  calls += kName;
  return kResult;
}
void Fallback() { calls += '!'; }
KeyAction AlwaysHome(const uefi::KeyRecord&) { return KeyAction::kHome; }

constexpr HookRow kTable[] = {
    Attach<Record<'a'>>(kHookPostLogo),
    Attach<Record<'b', Status::kAborted>>(kHookPostLogo),
    Attach<Record<'c', true>>(kHookConsoleReady),
    Attach<Record<'d', false>>(kHookConsoleReady),
    EmptyHandler(kHookBeforeBoot),
    Attach<LookUpKeyAction>(kHookKeyMap),
    Attach<AlwaysHome>(kHookKeyMap),
};

TEST(HookTable, RunsHandlersInOrderAndTheDefaultOnlyForUnlistedHooks) {
  UseHookTable(kTable);
  // The cases after this one meet the table of a boot that has named none.
  const ScopeExit no_table([] { UseHookTable({}); });
  CallHooks(kHookPostLogo, Fallback);
  // The hook's empty row adds no letter but still counts as listed, which keeps the fallback from
  // running.
  CallHooks(kHookBeforeBoot, Fallback);
  EXPECT_EQ(calls, "ab");
  CallHooks(kHookReset, Fallback);
  EXPECT_TRUE(RunConsoleReadyHooks(nullptr));
  EXPECT_EQ(calls, "ab!cd");
  EXPECT_EQ(KeyToAction({.key = {uefi::kScanUp, 0}}), KeyAction::kHome);
}

TEST(KeyMap, MatchesCharacterScanCodeAndModifiers) {
  // The valid bit alone counts as no modifier, and shift together with Alt matches neither Tab
  // action.
  const std::tuple<uefi::InputKey, uint32_t, KeyAction> cases[] = {
      {{0, u'\t'}, uefi::kShiftStateValid, KeyAction::kTab},
      {{0, u'\t'}, uefi::kRightShiftPressed, KeyAction::kShiftTab},
      {{0, u'\t'}, uefi::kLeftShiftPressed | uefi::kLeftAltPressed, KeyAction::kNone},
      {{uefi::kScanEscape, 0}, 0, KeyAction::kEscape},
      {{0, u'k'}, 0, KeyAction::kLetterK},
      {{0, u'K'}, 0, KeyAction::kLetter},
      {{0, u'7'}, 0, KeyAction::kDigit},
      {{0, u'.'}, 0, KeyAction::kNone},
  };
  for (const auto& [key, shift, action] : cases) EXPECT_EQ(KeyToAction({key, {shift, 0}}), action);
  EXPECT_FALSE(MatchShiftState(uefi::kRightShiftPressed, uefi::kLeftShiftPressed));
}

}  // namespace
}  // namespace engine
