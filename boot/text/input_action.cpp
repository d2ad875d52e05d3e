#include "boot/text/input_action.h"

#include "boot/post/keys.h"

namespace boot {

InputAction::InputAction()
    : timer_(uefi::Event::Timer(uefi::TimerDelay::kPeriodic, uefi::Milliseconds(100), CountTick, this).value_or({})) {}

bool InputAction::Poll() {
  if (!std::holds_alternative<std::monostate>(action_)) return true;
  if (pending_ticks_ > 0) {
    action_ = std::exchange(pending_ticks_, 0);
    return true;
  }
  const Result<uefi::KeyRecord> record = ReadKeyTimed();
  if (record) action_ = *record;
  return record.ok();
}

void InputAction::CountTick(uefi::EventHandle, void* self) { ++static_cast<InputAction*>(self)->pending_ticks_; }

}  // namespace boot
