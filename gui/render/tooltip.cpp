#include "gui/render/tooltip.h"

#include <algorithm>

#include "gui/core/layout_scale.h"
#include "gui/text/text_label.h"

namespace gui {
namespace {

constexpr int kInitialSize = 100;
constexpr int kPadding = 3;
constexpr int kTextSize = 12;

}  // namespace

CTooltip::CTooltip(CView& parent) : CComponent(parent), label_(Create<CTextLabel>(GetView())) {
  label_.EditStyle().text_size = ScaleY(kTextSize);
  label_.EditStyle().h_align = TextHAlign::kCentre;
  CView& text = label_.GetView();
  text.SetForegroundColour(gfx::kBlack);
  text.SetFitHeight(true);
  text.SetPosition({kPadding, kPadding});

  GetView().SetVisible(false);
  GetView().SetBackgroundColour(gfx::kWhite);
  GetView().SetSize(kInitialSize, kInitialSize);
}

void CTooltip::SetTooltipText(TextView text) {
  label_.SetText(text);
  GetView().SetHeight(label_.GetView().GetHeight() + 2 * kPadding);
  GetView().KeepInsideClipAncestor();
}

void CTooltip::LayoutWidth() { label_.GetView().SetWidth(std::max(GetView().GetWidth() - 2 * kPadding, 0)); }

}  // namespace gui
