#include "gui/core/soft_pointer.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "gui/containers/input_panel.h"
#include "gui/core/application.h"
#include "gui/render/desktop.h"
#include "gui/render/frame_buffer.h"
#include "platform/base/lifetime.h"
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

SoftPointer& State() { return StateOf<Lifetime::kSession, SoftPointer>(); }

// The edges count as outside, and so does everything while the panel is being dragged.
bool IsInsideArea(Position point) {
  if (!State().panel || State().panel->IsPressed()) return false;
  const gfx::IntRect area = State().panel->GetServiceArea();
  return point.x > area.left && point.x < area.right && point.y > area.top && point.y < area.bottom;
}

// --- The pointer, as the service sees it.

uefi::PointerDeviceProtocol& RealPointer() { return *CApplication::Instance().GetPointerDevice(); }

Status EFIAPI FilteredPointerPosition(uefi::PointerDeviceProtocol*, int32_t* x, int32_t* y, int32_t* z) {
  if (State().service == nullptr) return Status::kSuccess;
  if (!State().service->active) return Status::kUnsupported;
  if (!IsError(RealPointer().GetPosition(&RealPointer(), x, y, z)) && IsInsideArea({*x, *y})) return Status::kSuccess;
  *x = *y = *z = 0;
  return Status::kNotReady;
}

Status EFIAPI FilteredPointerEvent(uefi::PointerDeviceProtocol* self, uefi::PointerButton* button) {
  if (State().service == nullptr) return Status::kSuccess;
  int32_t x = 0, y = 0, z = 0;
  const Status gate = FilteredPointerPosition(self, &x, &y, &z);
  if (gate == Status::kUnsupported) return gate;
  *button = uefi::PointerButton::kNone;
  if (!IsError(gate)) Discard(RealPointer().GetButton(&RealPointer(), button));
  return gate;
}

uefi::PointerDeviceProtocol* FilteredPointer() {
  return CApplication::Instance().GetPointerDevice() != nullptr ? &State().filtered_pointer : nullptr;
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
  } else if (State().on_cleared) {
    State().on_cleared();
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
  if (!State().panel) return Status::kNotFound;
  CInputPanel& panel = *State().panel;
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
  State().service = &service;
  State().graphics = {InputPanelQueryMode, InputPanelSetMode, InputPanelBlt, RealGraphics().mode};
  if (FilteredPointer() != nullptr) {
    State().filtered_pointer = RealPointer();
    State().filtered_pointer.GetPosition = FilteredPointerPosition;
    State().filtered_pointer.GetButton = FilteredPointerEvent;
  }
  Discard(service.SetPointerInput(&service, FilteredPointer()));
  Discard(service.SetGraphicsOutput(&service, &State().graphics, true));
  Discard(service.Start(&service));
}

void ShowInputPanel() {
  Discard(State().service->Activate(State().service));
  State().panel->GetView().SetVisible(true);
  State().panel->FetchPicture();
  RaiseInputPanel();
}

void HideInputPanel() {
  Discard(State().service->Deactivate(State().service));
  if (!State().panel) return;
  State().panel->GetView().SetVisible(false);
  State().panel->GetView().Lower();
}

// At the session's end: the service draws onto the screen again, and reads the pointer as it is.
void Release() {
  uefi::InputPanelProtocol* service = State().service;
  HideInputPanel();
  Discard(service->Stop(service));
  Discard(service->SetGraphicsOutput(service, nullptr, false));
  Discard(service->SetPointerInput(service, nullptr));
  if (State().panel) State().panel->GetView().RemoveFromParent();
}

}  // namespace

Status InitMousePointer() {
  if (State().service == nullptr) {
    auto* service = uefi::LocateProtocol<uefi::InputPanelProtocol>();
    if (service == nullptr || !CDesktop::Exists()) return Status::kNotFound;
    Bind(*service);
    AtEndOf(Lifetime::kSession, Release);
  }
  if (!State().panel) State().panel = &Create<CInputPanel>(CDesktop::Instance().GetView(), *State().service);
  return Status::kSuccess;
}

Status SyncMousePointer() {
  TRY(InitMousePointer());
  State().soft_pointer_on = !State().service->active;
  if (State().soft_pointer_on) {
    ShowInputPanel();
  } else {
    HideInputPanel();
  }
  return Status::kSuccess;
}

bool SoftPointerOn() { return State().soft_pointer_on; }
bool IsInputPanelUp() { return State().service != nullptr && State().service->active; }
bool IsInputPanelPressed() { return State().panel && State().panel->IsPressed(); }

void RaiseInputPanel() {
  if (State().panel) State().panel->GetView().Raise();
}

void RaiseInputPanelForEdit(uefi::InputMode mode) {
  if (IsError(InitMousePointer())) return;
  Discard(State().service->SetInputMode(State().service, mode));
  State().edit_panel_raised = !State().soft_pointer_on;
  if (!IsInputPanelUp()) ShowInputPanel();
  RaiseInputPanel();
}

void ReleaseInputPanel() {
  if (State().service == nullptr) return;
  if (std::exchange(State().edit_panel_raised, false)) HideInputPanel();
  Discard(State().service->SetInputMode(State().service, uefi::InputMode::kNone));
}

bool IsPointerInGuiArea(Position pointer) {
  if (State().service == nullptr) return false;
  const bool inside = IsInputPanelUp() && IsInsideArea(pointer);
  Discard(State().service->SetPointerInput(State().service, inside ? FilteredPointer() : nullptr));
  return inside;
}

void OnInputPanelCleared(std::function<void()> callback) { State().on_cleared = std::move(callback); }

}  // namespace gui
