#include "gui/widgets/image_button.h"

#include <utility>

namespace gui {
namespace {

constexpr int kChangeOverMilliseconds = 400;

}  // namespace

CImageButton::CImageButton(CView& parent)
    : CItemWidget(parent),
      back_(GetContentView().AddChild()),
      front_(GetContentView().AddChild()),
      animation_({.duration = kChangeOverMilliseconds,
                  .on_progress = [this](double fraction) { ShowChangeOver(fraction); },
                  .on_finished =
                      [this] {
                        ShowChangeOver(1);
                        ShowImage(back_, {});
                      }}) {}

void CImageButton::ArrangeParts() {
  FillContent(back_);
  FillContent(front_);
}

void CImageButton::SetImageButtonImage(ImageRef image) {
  previous_ = std::exchange(style().image[Look::kNormal], image);
  UpdateStateColours();
}

void CImageButton::StartImageCrossFade() {
  ShowImage(back_, change_over_ == ChangeOver::kSlide ? previous_ : ImageRef());
  ShowChangeOver(0);
  animation_.Start();
}

void CImageButton::ShowChangeOver(double fraction) {
  const bool slide = change_over_ == ChangeOver::kSlide;
  back_.SetAlpha(static_cast<uint8_t>(gfx::kOpaque - Interpolate(0, gfx::kOpaque, fraction)));
  front_.SetX(slide ? Interpolate(content_width(), 0, fraction) : 0);
  front_.SetWidth(slide ? content_width() : Interpolate(0, content_width(), fraction));
}

void CImageButton::OnClick(const PointerEvent&) {
  if (IsInteractive() && HasOwner()) Report({WidgetEvent::kActivated});
}

}  // namespace gui
