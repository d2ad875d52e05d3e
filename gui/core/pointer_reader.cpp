#include "gui/core/pointer_reader.h"

#include <utility>

#include "gui/core/soft_pointer.h"

namespace gui {

// A device that fails any of this simply does not move, and the keys still work.
PointerReader::PointerReader(uefi::PointerDeviceProtocol& device, int screen_width, int screen_height)
    : device_(device) {
  Discard(device_.SetArea(&device_, 0, 0, screen_width, screen_height));
  Discard(device_.Acquire(&device_, uefi::PointerSources::kAll));
  Discard(device_.SetMode(&device_, uefi::PointerMode::kActive));
  last_.position = ReadPosition();
  last_.button = ReadButton();
}

PointerReader::~PointerReader() { Discard(device_.Release(&device_)); }

std::optional<PointerState> PointerReader::ReadPointerState() {
  PointerState state{.position = ReadPosition()};
  const PointerButton button = ReadButton();
  // A key such as Enter puts the keyboard away. The press must not then reach what lay beneath it.
  const bool for_keyboard = IsPointerInGuiArea(state.position) || button == keyboard_button_;
  keyboard_button_ = for_keyboard ? button : PointerButton::kNone;
  state.button = for_keyboard ? PointerButton::kNone : button;
  if (std::exchange(last_, state) == state) return std::nullopt;
  return state;
}

void PointerReader::Idle() { device_.Idle(&device_); }

Position PointerReader::ReadPosition() {
  Discard(device_.Update(&device_));
  Position position;
  int32_t z = 0;
  return IsError(device_.GetPosition(&device_, &position.x, &position.y, &z)) ? last_.position : position;
}

PointerButton PointerReader::ReadButton() {
  PointerButton button = PointerButton::kNone;
  return IsError(device_.GetButton(&device_, &button)) ? PointerButton::kNone : button;
}

}  // namespace gui
