#include "board/pointer/pointer.h"

#include "board/pointer/usb_pointers.h"
#include "platform/base/global.h"
#include "platform/base/log.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocols.h"

namespace board {
namespace {

using uefi::PointerButton;
using uefi::PointerDeviceProtocol;
using uefi::PointerMode;
using uefi::PointerSources;

// Input arrives with the timer interrupt, which also ends a rest. So many passes then follow at full speed that the
// answer to it is drawn before the next rest.
constexpr uint32_t kPassesBetweenRests = 16;

struct PointerState {
  PointerQueue queue;  // Filled at a raised task priority.
  PointerSources sources{};
  PointerMode mode = PointerMode::kActive;
  uint32_t passes = 0;
};

constinit Global<PointerState> state;

uefi::ScopedTpl HoldReports() { return uefi::ScopedTpl(uefi::Tpl::kNotify); }

Status EFIAPI Update(PointerDeviceProtocol*) {
  const auto held = HoldReports();
  const PointerButton before = state->queue.current().button;
  state->queue.Advance();
  // Lets whatever drives the machine keep its clicks and its keys in order.
  if (state->queue.current().button != before) Log("Pointer: button taken");
  return Status::kSuccess;
}

Status EFIAPI SetArea(PointerDeviceProtocol*, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (left < 0 || top < 0 || right <= left || bottom <= top) return Status::kInvalidParameter;
  const auto held = HoldReports();
  state->queue.SetArea(left, top, right, bottom);
  return Status::kSuccess;
}

Status EFIAPI Start(PointerDeviceProtocol* self) {
  self->started = true;
  return Status::kSuccess;
}

Status EFIAPI Stop(PointerDeviceProtocol* self) {
  self->started = false;
  state->queue.Clear();
  return Status::kSuccess;
}

Status EFIAPI GetPosition(PointerDeviceProtocol*, int32_t* x, int32_t* y, int32_t* z) {
  if (x == nullptr || y == nullptr) return Status::kInvalidParameter;
  *x = state->queue.current().x;
  *y = state->queue.current().y;
  if (z != nullptr) *z = 0;
  return Status::kSuccess;
}

Status EFIAPI Acquire(PointerDeviceProtocol* self, PointerSources sources) {
  state->sources = sources;
  return Start(self);
}

Status EFIAPI GetButton(PointerDeviceProtocol*, PointerButton* button) {
  if (button == nullptr) return Status::kInvalidParameter;
  *button = state->queue.current().button;
  return Status::kSuccess;
}

Status EFIAPI Release(PointerDeviceProtocol* self) {
  state->sources = {};
  return Stop(self);
}

Status EFIAPI SetMode(PointerDeviceProtocol*, PointerMode mode) {
  state->mode = mode;
  if (mode == PointerMode::kSuspended) state->queue.Clear();
  return Status::kSuccess;
}

bool EFIAPI IsBusy(PointerDeviceProtocol*) {
  const auto held = HoldReports();
  return !state->queue.empty() || state->queue.current().button != PointerButton::kNone;
}

// Setup polls. Waiting for an event now and then halts the processor, which would otherwise run hot doing nothing.
void EFIAPI Idle(PointerDeviceProtocol* self) {
  if (++state->passes % kPassesBetweenRests != 0 || IsBusy(self)) return;
  const auto next_tick = uefi::Event::Timer(uefi::TimerDelay::kRelative, uefi::Microseconds(1));
  if (!next_tick) return;
  const uefi::EventHandle event = next_tick->get();
  size_t index = 0;
  Discard(uefi::Boot().WaitForEvent(1, &event, &index));
}

constinit PointerDeviceProtocol device = {
    .started = false,
    .Update = Update,
    .SetArea = SetArea,
    .Start = Start,
    .Stop = Stop,
    .unused_5 = nullptr,
    .GetPosition = GetPosition,
    .unused_7 = nullptr,
    .Acquire = Acquire,
    .GetButton = GetButton,
    .unused_10_to_11 = {},
    .Release = Release,
    .unused_13_to_15 = {},
    .SetMode = SetMode,
    .unused_17_to_18 = {},
    .IsBusy = IsBusy,
    .Idle = Idle,
};

void OnReport(const PointerReport& report) {
  if (!device.started || state->mode == PointerMode::kSuspended) return;
  if (state->sources == PointerSources::kAll || state->sources == report.source) state->queue.Add(report);
}

}  // namespace

Status StartPointer() {
  uefi::Handle handle = nullptr;
  TRY(uefi::InstallProtocol(handle, device));
  // A driver that fails is unloaded, so it must leave nothing installed.
  const Status status = InstallUsbPointerDriver(OnReport);
  if (IsError(status)) Discard(uefi::UninstallProtocol(handle, device));
  return status;
}

}  // namespace board
