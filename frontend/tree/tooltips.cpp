#include "frontend/tree/tooltips.h"

#include "engine/hii/strings.h"
#include "gui/core/application.h"
#include "gui/core/layout_scale.h"
#include "gui/render/desktop.h"

namespace frontend {
namespace {

constexpr int kWidth = 115;
constexpr int kHeight = 25;
constexpr int kBelowPointer = 32;
constexpr int kEdgeGap = 10;

constexpr int kWideWidth = 295;
constexpr int kWideOffset = 300;
constexpr int kBelowButton = 3;

void Show(uefi::StringId text, gui::Position position, int width) {
  gui::CTooltip& tooltip = gui::CDesktop::Instance().GetTooltip();
  gui::CView& view = tooltip.GetView();
  view.SetSize(width, gui::ScaleY(kHeight));
  tooltip.SetTooltipText(engine::EngineString(text));
  view.SetPosition(position);
  view.SetVisible(true);
}

}  // namespace

void ShowTooltip(const UiNode& button, uefi::StringId text, TooltipPlace place) {
  if (place == TooltipPlace::kLeftOfButton) {
    const gfx::IntRect bounds = button.view()->GetBounds();
    const int x = std::max(bounds.left - gui::ScaleX(kWideOffset), 0);
    return Show(text, {x, bounds.bottom + kBelowButton}, gui::ScaleX(kWideWidth));
  }

  const gui::CView& desktop = gui::CDesktop::Instance().GetView();
  const int width = gui::ScaleX(kWidth);
  gui::Position position = gui::CApplication::Instance().GetPointer() + gui::Position{0, kBelowPointer};
  const bool too_low = position.y + gui::ScaleY(kHeight) >= desktop.GetHeight();
  if (too_low || position.x + width >= desktop.GetWidth()) {
    if (place == TooltipPlace::kBelowPointerIfRoom) return;
    position.x = desktop.GetWidth() - width - kEdgeGap;
  }
  Show(text, position, width);

  gui::CView& view = gui::CDesktop::Instance().GetTooltip().GetView();
  if (position.y + view.GetHeight() > desktop.GetHeight()) view.SetY(position.y - 2 * kBelowPointer - view.GetHeight());
}

void HideTooltip() { gui::CDesktop::Instance().GetTooltip().GetView().SetVisible(false); }

}  // namespace frontend
