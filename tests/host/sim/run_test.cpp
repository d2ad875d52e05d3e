// The simulator's own promises: scripts, time, endings, and failing instead of hanging.
#include "platform/uefi/protocols.h"
#include "tests/host/support/printers.h"
#include "tests/sim/firmware.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// Like the product, it drops the keys that queue behind the one it takes.
uefi::InputKey WaitForKey() {
  uefi::SimpleTextInputProtocol* const keyboard = uefi::System().con_in;
  size_t index = 0;
  uefi::InputKey key{};
  EXPECT_OK(uefi::Boot().WaitForEvent(1, &keyboard->wait_for_key, &index));
  EXPECT_OK(keyboard->ReadKeyStroke(keyboard, &key));
  for (uefi::InputKey dropped; IsOk(keyboard->ReadKeyStroke(keyboard, &dropped));) {
  }
  return key;
}

// Echoes what is typed. Escape returns and F10 resets.
void Echo() {
  const auto held = std::make_unique<int>();  // Must not count as leaked when the run is left.
  for (uefi::InputKey key; (key = WaitForKey()).scan_code != uefi::kScanEscape;) {
    if (key.scan_code == uefi::kScanF10)
      uefi::Runtime().ResetSystem(uefi::ResetType::kWarm, Status::kSuccess, 0, nullptr);
    EXPECT_OK(uefi::System().con_out->OutputString(uefi::System().con_out, Text(1, key.unicode_char).c_str()));
  }
}

TEST(Run, PlaysEachStepAfterTheProductHasReactedToTheOneBefore) {
  sim::Firmware firmware;
  const auto check = [&] { EXPECT_EQ(firmware.console.Contents(), "ab"); };
  EXPECT_EQ(firmware.Run(Echo, {u"ab", check, sim::Wait(10min), sim::Repeat(2, u'c'), sim::kEscape}),
            sim::Ending::kReturned);
  EXPECT_EQ(firmware.console.Contents(), "abcc");
  EXPECT_EQ(firmware.rtc.Now().minute, 10);
}

TEST(Run, PausesBetweenPlaysAndNeverReturnsFromAReset) {
  sim::Firmware firmware;
  EXPECT_EQ(firmware.Start(Echo), sim::Ending::kPaused);
  EXPECT_EQ(firmware.Play({u"x"}), sim::Ending::kPaused);
  EXPECT_EQ(firmware.Play({sim::kF10}), sim::Ending::kReset);
  EXPECT_EQ(firmware.console.transcript, u"x");
  EXPECT_THAT(firmware.resets, ElementsAre(uefi::ResetType::kWarm));
  EXPECT_EQ(firmware.Run([] { GetHardware().Halt(); }), sim::Ending::kHalted);
}

TEST(Run, FailsWhenScriptAndProductDoNotEndTogether) {
  sim::Firmware firmware;
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  firmware.clock.patience = 2s;
  EXPECT_DEATH(firmware.Run(Echo, {u"a"}), "never supplies");
  EXPECT_DEATH(firmware.Run(Echo, {sim::kEscape, u"a"}), "ended before its script");
}

TEST(Run, ReportsEveryChangeOfThePointer) {
  using enum uefi::PointerButton;
  sim::Firmware firmware;
  std::vector<std::pair<int, uefi::PointerButton>> seen = {{0, kNone}};
  const auto follow = [&] {
    for (auto* const pointer = uefi::LocateProtocol<uefi::PointerDeviceProtocol>();;) {
      auto [x, button] = seen.back();
      int32_t unused = 0;
      EXPECT_OK(pointer->Update(pointer));
      EXPECT_OK(pointer->GetPosition(pointer, &x, &unused, &unused));
      EXPECT_OK(pointer->GetButton(pointer, &button));
      if (seen.back() != std::pair(x, button)) seen.emplace_back(x, button);
    }
  };
  firmware.Start(follow, {sim::Click(7, 9), sim::WheelUp()});
  EXPECT_EQ(seen, (decltype(seen){{0, kNone}, {7, kNone}, {7, kLeft}, {7, kNone}, {7, kWheelUp}, {7, kNone}}));
}

TEST(Run, CalibratesTheTimeStampCounterExactlyAndEndsASpinOnIt) {
  sim::Firmware firmware;
  const uint64_t start = GetHardware().ReadTimeStampCounter();
  EXPECT_OK(uefi::Boot().Stall(1000));
  EXPECT_EQ(GetHardware().ReadTimeStampCounter() - start, 1'000'000u);
  while (GetHardware().ReadTimeStampCounter() < start + 50'000'000) {
  }
  EXPECT_EQ(firmware.clock.Now(), 50ms);
}

}  // namespace
