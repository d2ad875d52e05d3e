// Periodic timers, counted in ticks of 100 ms by the loop. Ticks that a long pass missed are made up for.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/ref.h"

namespace gui {

class CView;

struct TimerEntry : RefCounted {
  std::function<void()> callback;
  uint32_t reload = 0;
  uint32_t countdown = 0;
};

// A timer runs for as long as this handle is kept; assigning `{}` or another timer stops it.
using Timer = Ref<TimerEntry>;

class CTimerManager {
 public:
  static constexpr int kTickMilliseconds = 100;

  // The session's: a timer kept beyond it runs no more.
  static CTimerManager& Instance();

  // A period of 0 ticks never ends. The callback may stop its own timer.
  [[nodiscard]] Timer AddCallbackTimer(uint32_t ticks, std::function<void()> callback);
  // Calls CView::OnTimer() while the view exists.
  [[nodiscard]] Timer AddViewTimer(CView& view, uint32_t ticks, uint32_t timer_id = 0);

  // Delivers the ticks that are due.
  void RunTickers();

 private:
  void OnTick();

  std::vector<Weak<TimerEntry>> timers_;
  int64_t last_run_ = 0;
};

}  // namespace gui
