#include "platform/uefi/event.h"

namespace uefi {
namespace {

void EFIAPI IgnoreEvent(EventHandle, void*) {}

// Going through the highest level makes either direction a legal RestoreTpl.
Tpl ExchangeTpl(Tpl level) {
  const Tpl previous = Boot().RaiseTpl(Tpl::kHighLevel);
  Boot().RestoreTpl(level);
  return previous;
}

}  // namespace

void Stall(Duration duration) { Discard(Boot().Stall(duration.ticks / Microseconds(1).ticks)); }

Event& Event::operator=(Event&& other) noexcept {
  Close();
  event_ = other.Release();
  registration_ = other.registration_;
  return *this;
}

Result<Event> Event::Create(uint32_t type, Tpl level, EventNotify notify, void* context) {
  Event event;
  TRY(Boot().CreateEvent(type, level, notify, context, &event.event_));
  return event;
}

Result<Event> Event::Timer(TimerDelay kind, Duration delay, EventNotify notify, void* context, Tpl level) {
  Event event = TRY(Create(kEventTimer | (notify != nullptr ? kEventNotifySignal : 0), level, notify, context));
  TRY(event.SetTimer(kind, delay));
  return event;
}

Result<Event> Event::OnProtocol(const Guid& protocol, EventNotify notify, void* context, Tpl level) {
  Event event = TRY(Create(kEventNotifySignal, level, notify, context));
  TRY(Boot().RegisterProtocolNotify(&protocol, event.event_, &event.registration_));
  return event;
}

Result<Event> Event::OnGroup(const Guid& group, EventNotify notify, void* context, Tpl level) {
  Event event;
  TRY(Boot().CreateEventEx(kEventNotifySignal, level, notify, context, &group, &event.event_));
  return event;
}

Handle Event::NextNotifiedHandle() const {
  Handle handle = nullptr;
  size_t size = sizeof(handle);
  const Status status =
      Boot().LocateHandle(LocateSearchType::kByRegisterNotify, nullptr, registration_, &size, &handle);
  return IsOk(status) ? handle : nullptr;
}

void Event::Close() {
  if (event_ != nullptr) Discard(Boot().CloseEvent(Release()));
}

Status SignalEventGroup(const Guid& group) {
  TRY(Event::OnGroup(group, IgnoreEvent)).Signal();
  return Status::kSuccess;
}

void EFIAPI SetFlagNotify(EventHandle, void* context) { *static_cast<volatile bool*>(context) = true; }

Tpl CurrentTpl() {
  const Tpl level = Boot().RaiseTpl(Tpl::kHighLevel);
  Boot().RestoreTpl(level);
  return level;
}

ScopedTpl::ScopedTpl(Tpl level) : previous_(ExchangeTpl(level)) {}

ScopedTpl::~ScopedTpl() { ExchangeTpl(previous_); }

}  // namespace uefi
