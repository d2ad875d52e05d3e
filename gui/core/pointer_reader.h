// Reads the board's pointer device, which it sets up for the GUI and stops again.
#pragma once

#include <optional>

#include "gui/core/events.h"
#include "platform/uefi/pointer_device.h"

namespace gui {

using uefi::PointerButton;

struct PointerState {
  Position position;
  PointerButton button = PointerButton::kNone;

  bool operator==(const PointerState&) const = default;
};

class PointerReader {
 public:
  PointerReader(uefi::PointerDeviceProtocol& device, int screen_width, int screen_height);
  PointerReader(const PointerReader&) = delete;
  PointerReader& operator=(const PointerReader&) = delete;
  ~PointerReader();

  uefi::PointerDeviceProtocol& device() const { return device_; }

  // None when nothing has changed. Over the on-screen keyboard the buttons are left for its service to read.
  std::optional<PointerState> ReadPointerState();
  void Idle();

 private:
  Position ReadPosition();
  PointerButton ReadButton();

  uefi::PointerDeviceProtocol& device_;
  PointerState last_;
  PointerButton keyboard_button_ = PointerButton::kNone;  // Went down over the on-screen keyboard, and is still held.
};

}  // namespace gui
