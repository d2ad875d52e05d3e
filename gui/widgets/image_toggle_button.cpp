#include "gui/widgets/image_toggle_button.h"

namespace gui {
namespace {

constexpr uint8_t kDisabledAlpha = 0x60;

}  // namespace

CImageToggleButton::CImageToggleButton(CView& parent)
    : CPressableWidget(parent), image_(GetContentView().AddChild()), overlay_(GetContentView().AddChild()) {}

void CImageToggleButton::SetSelected(bool selected) {
  selected_ = selected;
  UpdateStateColours();
}

void CImageToggleButton::ArrangeParts() {
  FillContent(image_);
  FillContent(overlay_);
}

void CImageToggleButton::Activate() { ReportIfEnabled({WidgetEvent::kActivated}); }

void CImageToggleButton::UpdateStateColours() {
  const PerLook<ImageRef>& images = style().image;
  const ImageRef resting = images[selected_ ? Look::kHovered : Look::kNormal];
  const ImageRef ring = images[Look::kFocused];
  const bool active = IsInteractive() && !HasLockedLook();
  image_.SetAlpha(active ? gfx::kOpaque : kDisabledAlpha);

  if (active && IsHovered() && images[Look::kHovered]) {
    ShowImage(image_, selected_ ? images[Look::kHoveredFocused] : ring);
    ShowImage(overlay_, {});
  } else {
    const bool focused = active && IsFocused();
    ShowImage(image_, focused && !selected_ ? ring : resting);
    ShowImage(overlay_, focused && selected_ ? ring : ImageRef());
  }
}

}  // namespace gui
