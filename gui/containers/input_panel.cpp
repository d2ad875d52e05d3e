/*
 * Keeps a window on the screen in step with an on-screen keyboard that a firmware service draws.
 * Place and size flow from the service to the window on each refresh, and the pixels go into the
 * inner surface. A drag reverses the flow: the window moves first, and the service is told the new
 * place on release.
 */
#include "gui/containers/input_panel.h"

#include <algorithm>
#include <optional>

namespace gui {
namespace {

constexpr gfx::Colour kFrameColour = 0xFFF08040;
constexpr gfx::Colour kSurfaceColour = 0xFFEFEFEF;
constexpr int kFrameWidth = 2;
constexpr int kTitlesPerSurface = 5;

// The clamp comes before the cast, so a huge value from the service cannot turn into a negative
// int.
int ToPixels(uint32_t value) { return static_cast<int>(std::min<uint32_t>(value, gfx::Bitmap::kMaxSide)); }

}  // namespace

CInputPanel::CInputPanel(CView& parent, uefi::InputPanelProtocol& service)
    : CWidget(parent), service_(service), surface_(GetContentView().AddChild()) {
  GetView().SetVisible(false);
  GetView().SetBackgroundColour(kFrameColour);
  GetView().SetEnabled(true);
  surface_.SetBackgroundColour(kSurfaceColour);
  surface_.SetEnabled(true);
  surface_.SetPointerResponsive(true);
  surface_.SetShowImage(true);
}

gfx::IntRect CInputPanel::GetServiceArea() const {
  uint32_t top = 0, left = 0, width = 0, height = 0;
  if (IsError(service_.GetPosition(&service_, 0, &top, &left))) return {};
  if (IsError(service_.GetSize(&service_, &width, &height))) return {};
  return gfx::IntRect::FromXywh(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
}

void CInputPanel::RefreshInputPanel(std::span<const gfx::Pixel> pixels) {
  const gfx::IntRect area = GetServiceArea();
  // An area 200 high gives a title of 40. With a height of 0, the last title height stays in use.
  if (area.height() != 0) title_height_ = area.height() / kTitlesPerSurface;
  GetView().SetSize(area.width() + 2 * kFrameWidth, title_height_ + area.height() + kFrameWidth);
  // During a drag the window's own position wins, as the service still reports the old one until
  // OnPointerUp().
  if (!IsBeingDragged()) GetView().SetPosition({area.left - kFrameWidth, area.top - title_height_});
  surface_.SetPosition({kFrameWidth, title_height_});
  surface_.SetSize(area.width(), area.height());
  surface_.SetImagePixels(uefi::InputPanelProtocol::kGuid, pixels);
}

void CInputPanel::FetchPicture() {
  const gfx::IntRect area = GetServiceArea();
  std::optional<gfx::Bitmap> picture = gfx::Bitmap::Create(area.width(), area.height());
  if (!picture) return;
  auto* pixels = reinterpret_cast<uefi::BltPixel*>(picture->pixels().data());
  if (!IsError(service_.Draw(&service_, &pixels))) RefreshInputPanel(picture->pixels());
}

void CInputPanel::OnPointerDown(const PointerEvent& event) {
  // Only a press on the frame itself may move the window; one that hit the surface does not.
  drag_behaviour().move = event.hit == &GetView();
  CWidget::OnPointerDown(event);
  pressed_ = true;
}

void CInputPanel::OnPointerUp(const PointerEvent& event) {
  CWidget::OnPointerUp(event);
  pressed_ = false;
  GetView().KeepInsideClipAncestor();
  // Read after the window has been pulled back inside, so the service gets the final place. It is
  // the corner of the surface, not of the frame, since RefreshInputPanel() adds the frame around
  // the service's area.
  const Position corner = surface_.GetAbsPosition();
  Discard(service_.SetPosition(&service_, 0, static_cast<uint32_t>(corner.y), static_cast<uint32_t>(corner.x)));
}

}  // namespace gui
