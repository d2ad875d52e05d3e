#include "tests/sim/script.h"

#include <optional>

#include "tests/sim/firmware.h"

namespace sim {
namespace {

using namespace std::chrono_literals;
using uefi::PointerButton;

// A loop that discards pending keys ends at the first empty poll, and a pass of a main loop polls each device once.
// Holding a step back for several polls gets it past the first, and lets the second paint.
constexpr int kPollsBeforeStep = 4;

constexpr Duration kPollTime = 1ms;
// Timers poll too, and must end well within their period.
constexpr Duration kPollTimeInNotification = 50us;

template <class Function>
Step InputStep(Function function) {
  return Step(Step::Action{[function] { return function(Machine().input), true; }});
}

}  // namespace

Step::Step(Key key) : Step(InputStep([key](Input& input) { input.Press(key); })) {}

Step::Step(const Text& text) : Step(Steps(text.begin(), text.end())) {}

Step::Step(const Steps& steps) {
  for (const Step& step : steps) actions_.insert(actions_.end(), step.actions_.begin(), step.actions_.end());
}

Step MoveTo(int x, int y) {
  return InputStep([=](Input& input) { input.MovePointer(x, y); });
}

Step ButtonDown(PointerButton button) {
  return InputStep([=](Input& input) { input.SetButton(button); });
}

Step ButtonUp() { return ButtonDown(PointerButton::kNone); }

Step Click(int x, int y, PointerButton button) { return Steps{MoveTo(x, y), ButtonDown(button), ButtonUp()}; }

Step DoubleClick(int x, int y) { return Steps{Click(x, y), ButtonDown(), ButtonUp()}; }

Step Drag(int from_x, int from_y, int to_x, int to_y) {
  return Steps{MoveTo(from_x, from_y), ButtonDown(), MoveTo((from_x + to_x) / 2, (from_y + to_y) / 2),
               MoveTo(to_x, to_y), ButtonUp()};
}

Step WheelUp() { return Steps{ButtonDown(PointerButton::kWheelUp), ButtonUp()}; }

Step WheelDown() { return Steps{ButtonDown(PointerButton::kWheelDown), ButtonUp()}; }

Step Repeat(int times, const Step& step) { return Steps(times, step); }

Step Wait(Duration duration) {
  return WaitUntil([duration, end = std::optional<Duration>()]() mutable {
    Clock& clock = Machine().clock;
    clock.NoteProgress();
    if (!end) end = clock.Now() + duration;
    return clock.Now() >= *end;
  });
}

Step WaitUntil(std::function<bool()> condition) { return Step(Step::Action{std::move(condition), false}); }

Step Screenshot(std::filesystem::path file) {
  return [file] { Machine().screen.SavePng(file); };
}

Step Pause() {
  return [] { Machine().processor.Suspend(Ending::kPaused); };
}

void Script::Add(const Step& step) { actions_.insert(actions_.end(), step.actions().begin(), step.actions().end()); }

void Script::OnIdle() {
  Clock& clock = Machine().clock;
  clock.Spend(Machine().events.notifying() ? kPollTimeInNotification : kPollTime);
  if (actions_.empty() && !pause_when_finished_) return;
  if (++idle_polls_ < kPollsBeforeStep || clock.Now() < last_input_ + pace) return;
  if (actions_.empty()) Add(Pause());

  // The action leaves the queue first, since it may call product code that polls for the steps after it.
  Step::Action action = std::move(actions_.front());
  actions_.pop_front();
  if (!action.attempt()) {
    actions_.push_front(std::move(action));
    return;
  }
  clock.NoteProgress();
  idle_polls_ = 0;
  if (action.is_input) last_input_ = clock.Now();
}

}  // namespace sim
