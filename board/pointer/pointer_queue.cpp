#include "board/pointer/pointer_queue.h"

#include <algorithm>
#include <cstdlib>

namespace board {
namespace {

using uefi::PointerButton;

constexpr size_t kMostWaiting = 64;

PointerButton HeldButton(uint8_t buttons) {
  if (buttons & 1) return PointerButton::kLeft;
  if (buttons & 2) return PointerButton::kRight;
  if (buttons & 4) return PointerButton::kMiddle;
  return PointerButton::kNone;
}

}  // namespace

int32_t PointerQueue::Axis::Moved(int32_t position, uefi::PointerSources source, int32_t value) const {
  const int64_t target = source == uefi::PointerSources::kAbsolute
                             ? first + int64_t{value} * (end - first) / PointerReport::kAbsoluteRange
                             : int64_t{position} + value;
  return static_cast<int32_t>(std::clamp<int64_t>(target, first, end - 1));
}

void PointerQueue::SetArea(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  horizontal_ = {left, right};
  vertical_ = {top, bottom};
  current_ = {horizontal_.middle(), vertical_.middle()};
  Clear();
}

void PointerQueue::Add(const PointerReport& report) {
  newest_.x = horizontal_.Moved(newest_.x, report.source, report.x);
  newest_.y = vertical_.Moved(newest_.y, report.source, report.y);
  const PointerButton held = HeldButton(report.buttons);
  Push(held);
  // One code has to tell of both, and a wheel step in the middle of a drag would read as a release.
  for (int step = 0; held == PointerButton::kNone && step < std::abs(report.wheel); ++step) {
    Push(report.wheel > 0 ? PointerButton::kWheelUp : PointerButton::kWheelDown);
    Push(PointerButton::kNone);
  }
}

void PointerQueue::Push(PointerButton button) {
  const bool is_movement = button == newest_.button;
  // When full, the newest state replaces the one before, so that no button can stay down.
  if (waiting_.size() == kMostWaiting || (is_movement && newest_is_movement_ && !empty())) waiting_.pop_back();
  newest_.button = button;
  newest_is_movement_ = is_movement;
  waiting_.push_back(newest_);
}

void PointerQueue::Advance() {
  if (empty()) return;
  current_ = waiting_.front();
  waiting_.erase(waiting_.begin());
}

void PointerQueue::Clear() {
  waiting_.clear();
  current_.button = PointerButton::kNone;
  newest_ = current_;
}

}  // namespace board
