#include "gui/core/soft_pointer.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "gui/containers/input_panel.h"
#include "gui/core/application.h"
#include "gui/render/desktop.h"
#include "gui/render/frame_buffer.h"
#include "platform/base/global.h"
#include "platform/uefi/protocols.h"

namespace gui {
namespace {

struct SoftPointer {
  uefi::InputPanelProtocol* service = nullptr;
  Weak<CInputPanel> panel;
  // What the service takes for the screen and for the pointer.
  uefi::GraphicsOutputProtocol graphics = {};
  uefi::PointerDeviceProtocol filtered_pointer = {};
  bool soft_pointer_on = false;
  bool edit_panel_raised = false;
  std::function<void()> on_cleared;
};

constinit Global<SoftPointer> state;

// The edges count as outside, and so does everything while the panel is being dragged.
bool IsInsideArea(Position point) {
  if (!state->panel || state->panel->IsPressed()) return false;
  const gfx::IntRect area = state->panel->GetServiceArea();
  return point.x > area.left && point.x < area.right && point.y > area.top && point.y < area.bottom;
}

// --- The pointer, as the service sees it.

uefi::PointerDeviceProtocol& RealPointer() { return *CApplication::Instance().GetPointerDevice(); }

Status EFIAPI FilteredPointerPosition(uefi::PointerDeviceProtocol*, int32_t* x, int32_t* y, int32_t* z) {
  if (state->service == nullptr) return Status::kSuccess;
  if (!state->service->active) return Status::kUnsupported;
  if (!IsError(RealPointer().GetPosition(&RealPointer(), x, y, z)) && IsInsideArea({*x, *y})) return Status::kSuccess;
  *x = *y = *z = 0;
  return Status::kNotReady;
}

Status EFIAPI FilteredPointerEvent(uefi::PointerDeviceProtocol* self, uefi::PointerButton* button) {
  if (state->service == nullptr) return Status::kSuccess;
  int32_t x = 0, y = 0, z = 0;
  const Status gate = FilteredPointerPosition(self, &x, &y, &z);
  if (gate == Status::kUnsupported) return gate;
  *button = uefi::PointerButton::kNone;
  if (!IsError(gate)) Discard(RealPointer().GetButton(&RealPointer(), button));
  return gate;
}

uefi::PointerDeviceProtocol* FilteredPointer() {
  return CApplication::Instance().GetPointerDevice() != nullptr ? &state->filtered_pointer : nullptr;
}

// --- The screen, as the service sees it.

uefi::GraphicsOutputProtocol& RealGraphics() { return *CFrameBuffer::Instance().GetGraphics(); }

Status EFIAPI InputPanelQueryMode(uefi::GraphicsOutputProtocol*, uint32_t mode, size_t* size,
                                  uefi::GraphicsModeInfo** info) {
  return RealGraphics().QueryMode(&RealGraphics(), mode, size, info);
}

Status EFIAPI InputPanelSetMode(uefi::GraphicsOutputProtocol*, uint32_t mode) {
  return RealGraphics().SetMode(&RealGraphics(), mode);
}

// Copies the pixels that two buffers share. Each lies at the given place on the screen.
void CopyOverlap(const gfx::Pixel* from, const gfx::IntRect& from_place, gfx::Pixel* to, const gfx::IntRect& to_place) {
  const gfx::IntRect shared = from_place.Intersection(to_place);
  const auto offset = [&](const gfx::IntRect& place, int y) {
    return ptrdiff_t{y - place.top} * place.width() + (shared.left - place.left);
  };
  for (int y = shared.top; y < shared.bottom; ++y) {
    std::copy_n(from + offset(from_place, y), shared.width(), to + offset(to_place, y));
  }
}

void BltToInputPanel(CInputPanel& panel, const gfx::Pixel* pixels, const gfx::IntRect& place) {
  const gfx::IntRect area = panel.GetServiceArea();
  if (place.width() == area.width() && place.height() == area.height()) {
    return panel.RefreshInputPanel({pixels, static_cast<size_t>(area.width()) * static_cast<size_t>(area.height())});
  }
  const gfx::Bitmap* shown = panel.GetPicture();
  std::optional<gfx::Bitmap> picture = shown ? gfx::Bitmap::Create(area.width(), area.height()) : std::nullopt;
  if (!picture) return;
  if (shown->bounds() == picture->bounds()) {
    CopyOverlap(shown->pixels().data(), area, picture->pixels().data(), area);
  } else if (state->on_cleared) {
    state->on_cleared();
  }
  CopyOverlap(pixels, place, picture->pixels().data(), area);
  panel.RefreshInputPanel(picture->pixels());
}

void BltFromInputPanel(const CInputPanel& panel, gfx::Pixel* pixels, const gfx::IntRect& place) {
  const gfx::Bitmap* picture = panel.GetPicture();
  if (picture == nullptr) return;
  const gfx::IntRect area = panel.GetServiceArea();
  CopyOverlap(picture->pixels().data(), picture->bounds().Offset(area.left, area.top), pixels, place);
}

Status EFIAPI InputPanelBlt(uefi::GraphicsOutputProtocol*, uefi::BltPixel* buffer, uefi::BltOperation operation,
                            size_t source_x, size_t source_y, size_t destination_x, size_t destination_y, size_t width,
                            size_t height, size_t /*delta*/) {
  if (!state->panel) return Status::kNotFound;
  CInputPanel& panel = *state->panel;
  const bool reading = operation == uefi::BltOperation::kVideoToBuffer;
  if (!reading && operation != uefi::BltOperation::kBufferToVideo) return Status::kSuccess;
  if (!reading) panel.GetView().SetVisible(buffer != nullptr);
  if (buffer == nullptr) return Status::kSuccess;

  const size_t x = reading ? source_x : destination_x;
  const size_t y = reading ? source_y : destination_y;
  if (std::max({x, y, width, height}) > gfx::Bitmap::kMaxSide) return Status::kInvalidParameter;
  const auto place = gfx::IntRect::FromXywh(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                                            static_cast<int>(height));
  auto* pixels = reinterpret_cast<gfx::Pixel*>(buffer);
  if (reading) {
    BltFromInputPanel(panel, pixels, place);
  } else {
    BltToInputPanel(panel, pixels, place);
  }
  return Status::kSuccess;
}

// --- Switching it on and off. The keyboard is a convenience, so what it refuses is not an error of ours.

void Bind(uefi::InputPanelProtocol& service) {
  state->service = &service;
  state->graphics = {InputPanelQueryMode, InputPanelSetMode, InputPanelBlt, RealGraphics().mode};
  if (FilteredPointer() != nullptr) {
    state->filtered_pointer = RealPointer();
    state->filtered_pointer.GetPosition = FilteredPointerPosition;
    state->filtered_pointer.GetButton = FilteredPointerEvent;
  }
  Discard(service.SetPointerInput(&service, FilteredPointer()));
  Discard(service.SetGraphicsOutput(&service, &state->graphics, true));
  Discard(service.Start(&service));
}

void ShowInputPanel() {
  Discard(state->service->Activate(state->service));
  state->panel->GetView().SetVisible(true);
  state->panel->FetchPicture();
  RaiseInputPanel();
}

void HideInputPanel() {
  Discard(state->service->Deactivate(state->service));
  if (!state->panel) return;
  state->panel->GetView().SetVisible(false);
  state->panel->GetView().Lower();
}

}  // namespace

Status InitMousePointer() {
  if (state->service == nullptr) {
    auto* service = uefi::LocateProtocol<uefi::InputPanelProtocol>();
    if (service == nullptr || !CDesktop::Exists()) return Status::kNotFound;
    Bind(*service);
  }
  if (!state->panel) state->panel = &Create<CInputPanel>(CDesktop::Instance().GetView(), *state->service);
  return Status::kSuccess;
}

void ReleaseMousePointer() {
  if (uefi::InputPanelProtocol* service = state->service) {
    HideInputPanel();
    Discard(service->Stop(service));
    Discard(service->SetGraphicsOutput(service, nullptr, false));
    Discard(service->SetPointerInput(service, nullptr));
  }
  if (state->panel) state->panel->GetView().RemoveFromParent();
  state.Reset();
}

Status SyncMousePointer() {
  TRY(InitMousePointer());
  state->soft_pointer_on = !state->service->active;
  if (state->soft_pointer_on) {
    ShowInputPanel();
  } else {
    HideInputPanel();
  }
  return Status::kSuccess;
}

bool SoftPointerOn() { return state->soft_pointer_on; }
bool IsInputPanelUp() { return state->service != nullptr && state->service->active; }
bool IsInputPanelPressed() { return state->panel && state->panel->IsPressed(); }

void RaiseInputPanel() {
  if (state->panel) state->panel->GetView().Raise();
}

void RaiseInputPanelForEdit(uefi::InputMode mode) {
  if (IsError(InitMousePointer())) return;
  Discard(state->service->SetInputMode(state->service, mode));
  state->edit_panel_raised = !state->soft_pointer_on;
  if (!IsInputPanelUp()) ShowInputPanel();
  RaiseInputPanel();
}

void ReleaseInputPanel() {
  if (state->service == nullptr) return;
  if (std::exchange(state->edit_panel_raised, false)) HideInputPanel();
  Discard(state->service->SetInputMode(state->service, uefi::InputMode::kNone));
}

bool IsPointerInGuiArea(Position pointer) {
  if (state->service == nullptr) return false;
  const bool inside = IsInputPanelUp() && IsInsideArea(pointer);
  Discard(state->service->SetPointerInput(state->service, inside ? FilteredPointer() : nullptr));
  return inside;
}

void OnInputPanelCleared(std::function<void()> callback) { state->on_cleared = std::move(callback); }

}  // namespace gui
