// Events, timers and task-priority levels as owning handles.
#pragma once

#include "platform/base/result.h"
#include "platform/uefi/system_table.h"

namespace uefi {

// A span of time in the timer's unit of 100 ns.
struct Duration {
  uint64_t ticks;
};
constexpr Duration Microseconds(uint64_t count) { return {count * 10}; }
constexpr Duration Milliseconds(uint64_t count) { return Microseconds(count * 1000); }
constexpr Duration Seconds(uint64_t count) { return Milliseconds(count * 1000); }

void Stall(Duration duration);

class Event {
 public:
  constexpr Event() = default;
  Event(Event&& other) noexcept { *this = std::move(other); }
  Event& operator=(Event&& other) noexcept;
  ~Event() { Close(); }

  static Result<Event> Create(uint32_t type, Tpl level = Tpl::kCallback, EventNotify notify = nullptr,
                              void* context = nullptr);

  // An armed timer. Without a notify function it is polled with Check.
  static Result<Event> Timer(TimerDelay kind, Duration delay, EventNotify notify = nullptr, void* context = nullptr,
                             Tpl level = Tpl::kCallback);

  // Runs `notify` whenever the protocol is installed.
  static Result<Event> OnProtocol(const Guid& protocol, EventNotify notify, void* context = nullptr,
                                  Tpl level = Tpl::kCallback);

  // Runs `notify` whenever the event group is signalled.
  static Result<Event> OnGroup(const Guid& group, EventNotify notify, void* context = nullptr,
                               Tpl level = Tpl::kCallback);

  EventHandle get() const { return event_; }
  explicit operator bool() const { return event_ != nullptr; }

  Status SetTimer(TimerDelay kind, Duration delay = {}) const { return Boot().SetTimer(event_, kind, delay.ticks); }
  void Signal() const { Discard(Boot().SignalEvent(event_)); }
  // Whether it was signalled since the last look.
  bool Check() const { return Boot().CheckEvent(event_) == Status::kSuccess; }

  // For an event of OnProtocol: the next handle that got the protocol, or null.
  Handle NextNotifiedHandle() const;

  void Close();
  // Leaves the event open for the rest of the boot.
  EventHandle Release() { return std::exchange(event_, nullptr); }

 private:
  EventHandle event_ = nullptr;
  void* registration_ = nullptr;
};

Status SignalEventGroup(const Guid& group);

// A notify function that sets the bool its context points to.
void EFIAPI SetFlagNotify(EventHandle event, void* context);

Tpl CurrentTpl();

// Runs a scope at another level, higher or lower, and then returns to the present one.
class [[nodiscard]] ScopedTpl {
 public:
  explicit ScopedTpl(Tpl level);
  ScopedTpl(const ScopedTpl&) = delete;
  ScopedTpl& operator=(const ScopedTpl&) = delete;
  ~ScopedTpl();

 private:
  Tpl previous_;
};

}  // namespace uefi
