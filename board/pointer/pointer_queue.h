// Turns what mice and tablets report into screen positions and button codes, and keeps those until setup asks.
// Movements merge, but every press, release and wheel step comes out, each at the place where it happened.
#pragma once

#include <vector>

#include "platform/uefi/pointer_device.h"

namespace board {

struct PointerReport {
  static constexpr int32_t kAbsoluteRange = 0x8000;

  uefi::PointerSources source;
  uint8_t buttons;  // Left, right and middle from the lowest bit up.
  int32_t x, y;     // A mouse's movement, or a tablet's position.
  int8_t wheel;     // Positive is up.
};

struct PointerSample {
  int32_t x = 0, y = 0;
  uefi::PointerButton button = uefi::PointerButton::kNone;
};

class PointerQueue {
 public:
  // Puts the pointer in the middle of the area, which must not be empty.
  void SetArea(int32_t left, int32_t top, int32_t right, int32_t bottom);

  void Add(const PointerReport& report);
  // Makes the next sample, if there is one, the current one.
  void Advance();
  // Drops what waits, and lets go of the button.
  void Clear();

  const PointerSample& current() const { return current_; }
  bool empty() const { return waiting_.empty(); }

 private:
  struct Axis {
    int32_t first, end;

    int32_t Moved(int32_t position, uefi::PointerSources source, int32_t value) const;
    int32_t middle() const { return first + (end - first) / 2; }
  };

  void Push(uefi::PointerButton button);

  Axis horizontal_ = {0, 1};
  Axis vertical_ = {0, 1};
  PointerSample current_;
  PointerSample newest_;
  std::vector<PointerSample> waiting_;
  bool newest_is_movement_ = false;
};

}  // namespace board
