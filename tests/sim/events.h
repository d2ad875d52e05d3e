// Simulated events, timers and task priority levels.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "platform/uefi/boot_services.h"
#include "tests/sim/clock.h"

namespace sim {

class Events {
 public:
  uefi::Tpl tpl() const { return tpl_; }
  bool notifying() const { return notifying_ > 0; }
  size_t count() const { return events_.size(); }
  size_t armed_timers() const;

  // For simulated drivers. The first is signalled when someone checks it and `ready` says so.
  uefi::EventHandle CreateWait(std::function<bool()> ready);
  uefi::EventHandle OnGroup(const Guid& group, std::function<void()> notify);
  uefi::EventHandle CreateSignal(std::function<void()> notify);
  void SignalGroup(const Guid& group);
  bool Exists(uefi::EventHandle event) const { return events_.contains(event); }

  // The boot services.
  uefi::Tpl RaiseTpl(uefi::Tpl level);
  void RestoreTpl(uefi::Tpl level);
  Status CreateEventEx(uint32_t type, uefi::Tpl level, uefi::EventNotify notify, void* context, const Guid* group,
                       uefi::EventHandle* event);
  Status SetTimer(uefi::EventHandle event, uefi::TimerDelay kind, uint64_t hundreds_of_nanoseconds);
  Status WaitForEvent(size_t event_count, const uefi::EventHandle* events, size_t* index);
  Status SignalEvent(uefi::EventHandle event);
  Status CloseEvent(uefi::EventHandle event);
  Status CheckEvent(uefi::EventHandle event);

 private:
  struct Event {
    uint32_t type;
    uefi::Tpl level;
    std::function<void(uefi::EventHandle)> notify;
    std::optional<Guid> group = {};
    std::optional<Clock::Alarm> alarm = {};
    bool signalled = false;
  };

  uefi::EventHandle Add(Event event);
  Event& Get(uefi::EventHandle event);
  void Arm(uefi::EventHandle event, Duration delay, bool periodic);
  void Disarm(Event& event);
  void Queue(uefi::EventHandle event);
  void Dispatch();

  std::map<uefi::EventHandle, Event> events_;
  std::deque<uefi::EventHandle> queued_;
  uintptr_t last_handle_ = 0xE7E0'0000;  // Never used twice, so that a stale handle is noticed.
  uefi::Tpl tpl_ = uefi::Tpl::kApplication;
  int notifying_ = 0;
};

}  // namespace sim
