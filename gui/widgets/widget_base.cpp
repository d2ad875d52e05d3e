#include "gui/widgets/widget_base.h"

#include <algorithm>

namespace gui {
namespace {

constexpr int kShadowGap = 2;  // The shadow fades out this far inside the view.
constexpr float kBorderWidth = 1;

}  // namespace

CWidgetBase::CWidgetBase(CView& parent)
    : CComponent(parent),
      content_(GetView().AddChild()),
      move_tracker_(&GetView()),
      resize_tracker_(&GetView()),
      scroller_(&GetView()) {
  content_.SetClipChildren(true);
  ShowFrame(false);
  GetView().SetHasContent(true);
}

void CWidgetBase::ShowFrame(bool shown) {
  GetView().SetShadowEnabled(shown);
  GetView().SetBorderEnabled(shown);
  GetView().SetFillEnabled(shown);
}

void CWidgetBase::SetFrameColours(gfx::Colour border, gfx::Colour fill) {
  if (border == frame_.border && fill == frame_.fill) return;
  frame_.border = border;
  frame_.fill = fill;
  GetView().MarkDirty();
}

bool CWidgetBase::HasFrame() const {
  const CView& view = GetView();
  return view.IsShadowEnabled() || view.IsBorderEnabled() || view.IsFillEnabled();
}

void CWidgetBase::Paint(gfx::Canvas& canvas) {
  const CView& view = GetView();
  const gfx::IntRect bounds = gfx::IntRect::FromSize(view.GetWidth(), view.GetHeight());
  const gfx::Rect box = gfx::ToRect(bounds.Inset(frame_.inset));
  const auto radius = static_cast<float>(frame_.corner_radius);

  if (view.IsShadowEnabled()) {
    const gfx::Blur blur{frame_.inset - kShadowGap, gfx::BlurStyle::kOuter};
    canvas.DrawRoundRect(box, radius, {.colour = frame_.shadow, .anti_alias = true, .blur = blur});
  }
  if (view.IsFillEnabled()) canvas.DrawRoundRect(box, radius, {.colour = frame_.fill, .anti_alias = true});
  if (view.IsBorderEnabled()) {
    // Through the middle of the pixels around the box: on its very edge the line would smear over two.
    const gfx::Rect line = gfx::ToRect(bounds.Inset(std::max(frame_.inset, 1))).Outset(kBorderWidth / 2);
    canvas.DrawRoundRect(
        line, radius,
        {.colour = frame_.border, .anti_alias = true, .style = gfx::PaintStyle::kStroke, .stroke_width = kBorderWidth});
  }
}

void CWidgetBase::OnPointerDown(const PointerEvent& event) {
  if (drag_.move) {
    GetView().Raise();
    move_tracker_.Begin();
  } else if (drag_.resize) {
    resize_tracker_.Begin();
  } else if (drag_.scroll) {
    scroller_.BeginDrag();
  } else {
    CComponent::OnPointerDown(event);
  }
}

void CWidgetBase::OnPointerUp(const PointerEvent& event) {
  if (drag_.move) {
    move_tracker_.End();
    // The container decides where the widget comes to rest.
    CComponent::OnPointerUp(event);
  } else if (drag_.resize) {
    resize_tracker_.End();
  } else if (drag_.scroll) {
    scroller_.EndDrag();
  } else {
    CComponent::OnPointerUp(event);
  }
}

void CWidgetBase::LayoutWidth() { content_.SetWidth(std::max(GetView().GetWidth() - 2 * padding().x, 0)); }

void CWidgetBase::LayoutHeight() { content_.SetHeight(std::max(GetView().GetHeight() - 2 * padding().y, 0)); }

}  // namespace gui
