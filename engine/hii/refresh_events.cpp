#include "engine/hii/refresh_events.h"

#include <memory>
#include <vector>

#include "engine/front_end.h"
#include "engine/hii/callbacks.h"
#include "engine/variables/control_values.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/event.h"

namespace engine {
namespace {

struct RefreshEvent {
  Ref<ControlRecord> control;
  volatile bool signalled = false;
  uefi::Event event;
};

// The events of the controls that a build made. Each entry is its event's context, so it must not move.
struct RefreshEvents {
  std::vector<std::unique_ptr<RefreshEvent>> table;
};

std::vector<std::unique_ptr<RefreshEvent>>& Table() { return StateOf<Lifetime::kBuild, RefreshEvents>().table; }

void EFIAPI OnRefreshEvent(uefi::EventHandle, void* context) { static_cast<RefreshEvent*>(context)->signalled = true; }

void Refresh(const ControlRecord& control) {
  Discard(RefreshControlValue(control));
  if (control.has_callback) {
    SaveOldQuestionValue(&control);
    Discard(CallQuestionCallback(control, BrowserAction::kChanging));
  }
  AttachedFrontEnd().OnControlRefreshed(control);
}

}  // namespace

Status CreateRefreshEvent(const Ref<ControlRecord>& control) {
  const Opcode refresh_id = control->opcode.FindDescendant(ifr::Op::kRefreshId);
  if (!refresh_id) return Status::kSuccess;
  auto entry = std::make_unique<RefreshEvent>();
  entry->control = control;
  entry->event = TRY(uefi::Event::OnGroup(refresh_id.Operand<Guid>(), OnRefreshEvent, entry.get()));
  Table().push_back(std::move(entry));
  return Status::kSuccess;
}

void ApplyRefreshEvents() {
  std::vector<Ref<ControlRecord>> due;
  for (const auto& entry : Table()) {
    if (!entry->signalled) continue;
    entry->signalled = false;
    due.push_back(entry->control);
  }
  for (const auto& control : due) Refresh(*control);
}

void CloseRefreshEvents(HiiHandle form_set) {
  std::erase_if(Table(), [form_set](const auto& entry) { return entry->control->hii_handle == form_set; });
}

}  // namespace engine
