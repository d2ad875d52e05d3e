#include "boot/post/progress_bar.h"

#include <algorithm>

#include "boot/post/graphics.h"
#include "platform/base/lifetime.h"

namespace boot {
namespace {

constexpr uefi::BltPixel kBackground{0, 0, 0};
constexpr uefi::BltPixel kSilver{192, 192, 192};
constexpr int kBorderWidth = 2;

struct ProgressBarRecord {
  gfx::IntRect area;
  int increment;
  int position;
};
// Armed once a boot, by whoever draws the logo.
struct ProgressBar {
  std::optional<ProgressBarRecord> armed;
};
std::optional<ProgressBarRecord>& Armed() { return StateOf<Lifetime::kBoot, ProgressBar>().armed; }

void Paint(const ProgressBarRecord& record) {
  // The border and the filled part have one colour, so only the empty inside differs.
  gfx::IntRect empty = record.area.Inset(kBorderWidth);
  empty.left = std::max(empty.left, record.area.left + record.position);
  FillScreenArea(record.area, kSilver);
  FillScreenArea(empty, kBackground);
}

}  // namespace

Status ArmProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) {
  if (steps == 0 || std::max({x, y, width, height}) > gfx::Bitmap::kMaxSide) return Status::kInvalidParameter;
  const size_t increment = width / steps;
  Armed() = {gfx::IntRect::FromXywh(x, y, increment * steps, height), static_cast<int>(increment), 0};
  return Status::kSuccess;
}

Status DrawProgressStep() {
  std::optional<ProgressBarRecord>& bar = Armed();
  if (!bar) return Status::kUnsupported;
  if (bar->position >= bar->area.width()) return Status::kSuccess;
  bar->position += bar->increment;
  Paint(*bar);
  return Status::kSuccess;
}

void RedrawProgressBar() {
  const std::optional<ProgressBarRecord>& bar = Armed();
  if (bar && bar->position > 0) Paint(*bar);
}

}  // namespace boot
