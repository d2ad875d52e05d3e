// What the simulated user does, step by step. The product's loops block, so a test writes the steps down beforehand and
// they are played as the product polls for input:
//
//   {sim::kDown, sim::kEnter, u"secret", [&] { EXPECT_TRUE(firmware.console.Shows(u"******")); }, sim::Click(10, 20)}
#pragma once

#include <concepts>
#include <deque>
#include <functional>
#include <vector>

#include "platform/uefi/key_code.h"
#include "platform/uefi/pointer_device.h"
#include "tests/sim/clock.h"
#include "tests/sim/support.h"

namespace sim {

using Key = uefi::KeyRecord;

constexpr Key ScanKey(uint16_t scan_code) {
  return {{scan_code, 0}, {uefi::kShiftStateValid, uefi::kToggleStateValid}};
}
constexpr Key CharKey(char16_t character) {
  return {{0, character}, {uefi::kShiftStateValid, uefi::kToggleStateValid}};
}

constexpr Key Holding(uint32_t modifiers, Key key) {
  key.key_state.shift_state |= modifiers;
  return key;
}
constexpr Key Shift(Key key) { return Holding(uefi::kLeftShiftPressed, key); }
constexpr Key Ctrl(Key key) { return Holding(uefi::kLeftControlPressed, key); }
constexpr Key Alt(Key key) { return Holding(uefi::kLeftAltPressed, key); }

inline constexpr Key kEnter = CharKey(uefi::kCharCarriageReturn);
inline constexpr Key kTab = CharKey(uefi::kCharTab);
inline constexpr Key kBackspace = CharKey(uefi::kCharBackspace);
inline constexpr Key kSpace = CharKey(u' ');
inline constexpr Key kEscape = ScanKey(uefi::kScanEscape);
inline constexpr Key kUp = ScanKey(uefi::kScanUp);
inline constexpr Key kDown = ScanKey(uefi::kScanDown);
inline constexpr Key kLeft = ScanKey(uefi::kScanLeft);
inline constexpr Key kRight = ScanKey(uefi::kScanRight);
inline constexpr Key kHome = ScanKey(uefi::kScanHome);
inline constexpr Key kEnd = ScanKey(uefi::kScanEnd);
inline constexpr Key kInsert = ScanKey(uefi::kScanInsert);
inline constexpr Key kDelete = ScanKey(uefi::kScanDelete);
inline constexpr Key kPageUp = ScanKey(uefi::kScanPageUp);
inline constexpr Key kPageDown = ScanKey(uefi::kScanPageDown);
inline constexpr Key kF1 = ScanKey(uefi::kScanF1);
inline constexpr Key kF2 = ScanKey(uefi::kScanF2);
inline constexpr Key kF3 = ScanKey(uefi::kScanF3);
inline constexpr Key kF4 = ScanKey(uefi::kScanF4);
inline constexpr Key kF5 = ScanKey(uefi::kScanF5);
inline constexpr Key kF6 = ScanKey(uefi::kScanF6);
inline constexpr Key kF7 = ScanKey(uefi::kScanF7);
inline constexpr Key kF8 = ScanKey(uefi::kScanF8);
inline constexpr Key kF9 = ScanKey(uefi::kScanF9);
inline constexpr Key kF10 = ScanKey(uefi::kScanF10);
inline constexpr Key kF11 = ScanKey(uefi::kScanF11);
inline constexpr Key kF12 = ScanKey(uefi::kScanF12);

// A key, a text to type, a function to call, a list of steps, or the result of one of the functions below.
class Step {
 public:
  struct Action {
    std::function<bool()> attempt;  // Tried at each poll until it returns true.
    bool is_input = true;           // The product is given time to react before whatever comes next.
  };

  Step(Key key);
  Step(char16_t character) : Step(CharKey(character)) {}
  Step(const char16_t* text) : Step(Text(text)) {}
  Step(const Text& text);
  Step(const std::vector<Step>& steps);
  explicit Step(Action action) : actions_{std::move(action)} {}

  template <std::invocable Function>
  Step(Function function) : Step(Action{[function]() mutable { return function(), true; }, false}) {}

  const std::vector<Action>& actions() const { return actions_; }

 private:
  std::vector<Action> actions_;
};

using Steps = std::vector<Step>;

Step MoveTo(int x, int y);
Step ButtonDown(uefi::PointerButton button = uefi::PointerButton::kLeft);
Step ButtonUp();
Step Click(int x, int y, uefi::PointerButton button = uefi::PointerButton::kLeft);
Step DoubleClick(int x, int y);
Step Drag(int from_x, int from_y, int to_x, int to_y);
Step WheelUp();
Step WheelDown();

Step Repeat(int times, const Step& step);
Step Wait(Duration duration);
Step WaitUntil(std::function<bool()> condition);
Step Screenshot(std::filesystem::path file);

// Hands control back to the test and leaves the product where it is: in its main loop, say, or halted.
Step Pause();

class Script {
 public:
  void Add(const Step& step);
  bool finished() const { return actions_.empty(); }

  // Hands control back to the test at the first poll after the last step.
  void PauseWhenFinished() { pause_when_finished_ = true; }
  void CancelPause() { pause_when_finished_ = false; }

  // Called when the product has looked for input and found none. Takes a little time, and plays what is due.
  void OnIdle();

  // How long the product is left alone after each key or pointer action.
  Duration pace = std::chrono::milliseconds(50);

 private:
  std::deque<Step::Action> actions_;
  Duration last_input_ = -std::chrono::hours(1);
  int idle_polls_ = 0;
  bool pause_when_finished_ = false;
};

}  // namespace sim
