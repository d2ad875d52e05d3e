#include "tests/sim/input.h"

#include <algorithm>

#include "tests/sim/firmware.h"

namespace sim {

Input::Input() {
  const uefi::EventHandle wait_for_key = Machine().events.CreateWait([this] {
    if (keys_.empty()) Machine().script.OnIdle();
    return !keys_.empty();
  });
  text_input_.Reset = kMethod<&Input::ResetKeyboard>;
  text_input_.ReadKeyStroke = kMethod<&Input::ReadKeyStroke>;
  text_input_.wait_for_key = wait_for_key;
  text_input_ex_.Reset = kMethod<&Input::ResetKeyboard>;
  text_input_ex_.ReadKeyStrokeEx = kMethod<&Input::ReadKeyStrokeEx>;
  text_input_ex_.wait_for_key_ex = wait_for_key;
  text_input_ex_.SetState = kMethod<&Input::SetToggleState>;
  text_input_ex_.RegisterKeyNotify = kMethod<&Input::RegisterKeyNotify>;
  text_input_ex_.UnregisterKeyNotify = kMethod<&Input::UnregisterKeyNotify>;
  key_code_.Reset = kMethod<&Input::ResetKeyboard>;
  key_code_.ReadKey = kMethod<&Input::ReadKey>;
  key_code_.wait_for_key = wait_for_key;
  BindPointer();
}

void Input::Press(Key key) {
  keys_.push_back(key);
  for (const KeyListener& listener : std::list(listeners_)) {
    const uint32_t shift_state = listener.key.key_state.shift_state;
    if (listener.key.key != key.key || (shift_state != 0 && shift_state != key.key_state.shift_state)) continue;
    uefi::KeyData data{key.key, key.key_state};
    Discard(listener.notify(&data));
  }
}

void Input::Type(TextView text) {
  for (const char16_t character : text) Press(CharKey(character));
}

Status Input::ResetKeyboard(bool) {
  keys_.clear();
  return Status::kSuccess;
}

Status Input::ReadKey(Key* key) {
  if (!key) return Status::kInvalidParameter;
  if (keys_.empty()) Machine().script.OnIdle();
  if (keys_.empty()) return Status::kNotReady;
  *key = keys_.front();
  keys_.pop_front();
  return Status::kSuccess;
}

Status Input::ReadKeyStroke(uefi::InputKey* key) {
  Key record;
  do {
    TRY(ReadKey(&record));
  } while (record.IsPartial());
  *key = record.key;
  return Status::kSuccess;
}

Status Input::ReadKeyStrokeEx(uefi::KeyData* key) {
  Key record;
  TRY(ReadKey(&record));
  *key = {record.key, record.key_state};
  return Status::kSuccess;
}

Status Input::SetToggleState(const uint8_t* state) {
  if (!(*state & uefi::kToggleStateValid)) return Status::kUnsupported;
  toggle_state = *state;
  return Status::kSuccess;
}

Status Input::RegisterKeyNotify(const uefi::KeyData* key, uefi::KeyNotifyFunction notify, void** registration) {
  *registration = &listeners_.emplace_back(KeyListener{*key, notify});
  return Status::kSuccess;
}

Status Input::UnregisterKeyNotify(void* registration) {
  const size_t removed = listeners_.remove_if([&](const KeyListener& listener) { return &listener == registration; });
  return removed ? Status::kSuccess : Status::kInvalidParameter;
}

// The product may call through a copy of this table, so `self` cannot lead back here.
void Input::BindPointer() {
  pointer_.started = true;
  pointer_.Update = Efi([this](auto*) { return UpdatePointer(); });
  pointer_.SetArea = Efi([this](auto*, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (left >= right || top >= bottom) return Status::kInvalidParameter;
    area_ = {left, top, right, bottom};
    return Status::kSuccess;
  });
  const Efi start([this](auto...) { return pointer_.started = true, Status::kSuccess; });
  const Efi stop([this](auto...) { return pointer_.started = false, Status::kSuccess; });
  pointer_.Start = start;
  pointer_.Acquire = start;
  pointer_.Stop = stop;
  pointer_.Release = stop;
  pointer_.GetPosition = Efi([this](auto*, int32_t* x, int32_t* y, int32_t* z) {
    *x = std::clamp(taken_.x, area_.left, area_.right - 1);
    *y = std::clamp(taken_.y, area_.top, area_.bottom - 1);
    if (z) *z = 0;
    return Status::kSuccess;
  });
  pointer_.GetButton =
      Efi([this](auto*, uefi::PointerButton* button) { return *button = taken_.button, Status::kSuccess; });
  pointer_.SetMode = Efi([this](auto*, uefi::PointerMode mode) { return pointer_mode = mode, Status::kSuccess; });
  pointer_.IsBusy = Efi([this](auto*) { return pointer_busy; });
  pointer_.Idle = Efi([](auto*) {});
}

void Input::MovePointer(int x, int y) {
  hand_.x = x;
  hand_.y = y;
  Report();
}

void Input::SetButton(uefi::PointerButton button) {
  hand_.button = button;
  Report();
}

void Input::Report() {
  if (pointer_.started && pointer_mode != uefi::PointerMode::kSuspended) reports_.push_back(hand_);
}

Status Input::UpdatePointer() {
  if (reports_.empty()) Machine().script.OnIdle();
  if (!reports_.empty()) {
    taken_ = reports_.front();
    reports_.pop_front();
  }
  return Status::kSuccess;
}

}  // namespace sim
