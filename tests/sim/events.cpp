#include "tests/sim/events.h"

#include <algorithm>

#include "tests/sim/firmware.h"

namespace sim {
namespace {

using namespace std::chrono_literals;
using uefi::EventHandle;
using uefi::kEventNotifySignal;
using uefi::kEventNotifyWait;
using uefi::kEventTimer;
using uefi::Tpl;

constexpr Duration kTimerTick = 10ms;
constexpr Duration kCheckTime = 100us;  // So that a loop which only checks a timer sees it expire.
constexpr uint64_t kLongestDelay = uint64_t{1} << 55;

}  // namespace

size_t Events::armed_timers() const {
  return std::count_if(events_.begin(), events_.end(),
                       [](const auto& entry) { return entry.second.alarm.has_value(); });
}

EventHandle Events::CreateWait(std::function<bool()> ready) {
  // No real event has this level. It stands for "at the level of whoever checks", which suits the steps of a script.
  return Add({kEventNotifyWait, Tpl::kApplication, [this, ready](EventHandle self) {
                if (ready()) Get(self).signalled = true;
              }});
}

EventHandle Events::CreateSignal(std::function<void()> notify) {
  return Add({kEventNotifySignal, Tpl::kCallback, [notify](EventHandle) { notify(); }});
}

EventHandle Events::OnGroup(const Guid& group, std::function<void()> notify) {
  const EventHandle event = CreateSignal(std::move(notify));
  Get(event).group = group;
  return event;
}

void Events::SignalGroup(const Guid& group) {
  // Real firmware notifies the members from the newest to the oldest.
  for (auto entry = events_.rbegin(); entry != events_.rend(); ++entry) {
    if (entry->second.group == group && (entry->second.type & kEventNotifySignal)) Queue(entry->first);
  }
  Dispatch();
}

Tpl Events::RaiseTpl(Tpl level) {
  if (level < tpl_) Fail("RaiseTpl was asked to lower the task priority");
  return std::exchange(tpl_, level);
}

void Events::RestoreTpl(Tpl level) {
  if (level > tpl_) Fail("RestoreTpl was asked to raise the task priority");
  tpl_ = level;
  Dispatch();
}

Status Events::CreateEventEx(uint32_t type, Tpl level, uefi::EventNotify notify, void* context, const Guid* group,
                             EventHandle* event) {
  const uint32_t kind = type & ~kEventTimer;
  if (!event || (kind != 0 && kind != kEventNotifyWait && kind != kEventNotifySignal)) return Status::kInvalidParameter;
  if (kind != 0 && (!notify || (level != Tpl::kCallback && level != Tpl::kNotify))) return Status::kInvalidParameter;
  *event = Add({type, level, [notify, context](EventHandle self) { notify(self, context); }});
  if (group) Get(*event).group = *group;
  return Status::kSuccess;
}

Status Events::SetTimer(EventHandle event, uefi::TimerDelay kind, uint64_t hundreds_of_nanoseconds) {
  if (!event || !(Get(event).type & kEventTimer) || kind > uefi::TimerDelay::kRelative)
    return Status::kInvalidParameter;
  Disarm(Get(event));
  const Duration delay =
      hundreds_of_nanoseconds == 0 ? kTimerTick : Duration(std::min(hundreds_of_nanoseconds, kLongestDelay) * 100);
  if (kind != uefi::TimerDelay::kCancel) Arm(event, delay, kind == uefi::TimerDelay::kPeriodic);
  return Status::kSuccess;
}

Status Events::WaitForEvent(size_t event_count, const EventHandle* events, size_t* index) {
  if (tpl_ != Tpl::kApplication) return Status::kUnsupported;
  if (event_count == 0 || !events) return Status::kInvalidParameter;
  while (true) {
    for (size_t i = 0; i < event_count; ++i) {
      const Status status = CheckEvent(events[i]);
      if (status == Status::kNotReady) continue;
      if (index) *index = i;
      return status;
    }
  }
}

Status Events::SignalEvent(EventHandle handle) {
  if (!handle) return Status::kInvalidParameter;
  Event& event = Get(handle);
  if (!(event.type & kEventNotifySignal)) {
    event.signalled = true;
  } else if (event.group) {
    SignalGroup(Guid(*event.group));
  } else {
    Queue(handle);
    Dispatch();
  }
  return Status::kSuccess;
}

Status Events::CloseEvent(EventHandle event) {
  if (!event) return Status::kInvalidParameter;
  Disarm(Get(event));
  std::erase(queued_, event);
  events_.erase(event);
  return Status::kSuccess;
}

Status Events::CheckEvent(EventHandle handle) {
  if (!handle || (Get(handle).type & kEventNotifySignal)) return Status::kInvalidParameter;
  if (const Event& event = Get(handle); !event.signalled && (event.type & kEventNotifyWait)) {
    if (event.level == Tpl::kApplication) {
      event.notify(handle);
    } else {
      Queue(handle);
      Dispatch();
    }
  }
  if (std::exchange(Get(handle).signalled, false)) return Status::kSuccess;
  Machine().clock.Spend(kCheckTime);
  return Status::kNotReady;
}

EventHandle Events::Add(Event event) {
  return events_.emplace(reinterpret_cast<EventHandle>(last_handle_ += 8), std::move(event)).first->first;
}

Events::Event& Events::Get(EventHandle event) {
  const auto entry = events_.find(event);
  if (entry == events_.end()) Fail("an event was used after it had been closed");
  return entry->second;
}

void Events::Arm(EventHandle event, Duration delay, bool periodic) {
  Get(event).alarm = Machine().clock.After(delay, [=, this] {
    Get(event).alarm.reset();
    // Notifications take simulated time too, so a shorter period could starve the interrupted code.
    if (periodic) Arm(event, std::max<Duration>(delay, 1ms), true);
    Discard(SignalEvent(event));
  });
}

void Events::Disarm(Event& event) {
  if (event.alarm) Machine().clock.Cancel(*std::exchange(event.alarm, std::nullopt));
}

void Events::Queue(EventHandle event) {
  if (std::find(queued_.begin(), queued_.end(), event) == queued_.end()) queued_.push_back(event);
}

// Runs what is queued above the present level: the highest level first, and within one in the order of signalling.
void Events::Dispatch() {
  const auto lower = [this](EventHandle a, EventHandle b) { return Get(a).level < Get(b).level; };
  while (!queued_.empty()) {
    const auto next = std::max_element(queued_.begin(), queued_.end(), lower);
    const EventHandle handle = *next;
    const Event event = Get(handle);  // A copy, since the function may close its own event.
    if (event.level <= tpl_) return;
    queued_.erase(next);
    const Tpl interrupted = std::exchange(tpl_, event.level);
    ++notifying_;
    event.notify(handle);
    --notifying_;
    tpl_ = interrupted;
  }
}

}  // namespace sim
