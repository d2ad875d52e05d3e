#include "gui/core/timer.h"

#include <utility>

#include "gui/core/clock.h"
#include "gui/render/view.h"
#include "platform/base/lifetime.h"

namespace gui {

CTimerManager& CTimerManager::Instance() { return StateOf<Lifetime::kSession, CTimerManager>(); }

Timer CTimerManager::AddCallbackTimer(uint32_t ticks, std::function<void()> callback) {
  std::erase_if(timers_, [](const Weak<TimerEntry>& timer) { return !timer; });
  if (timers_.empty()) last_run_ = NowMilliseconds();

  Timer timer = MakeRef<TimerEntry>();
  timer->callback = std::move(callback);
  timer->reload = timer->countdown = ticks;
  timers_.emplace_back(timer.get());
  return timer;
}

Timer CTimerManager::AddViewTimer(CView& view, uint32_t ticks, uint32_t timer_id) {
  return AddCallbackTimer(ticks, [target = Weak<CView>(&view), timer_id] {
    if (target) target->OnTimer(timer_id);
  });
}

void CTimerManager::RunTickers() {
  if (timers_.empty()) return;
  const int64_t now = NowMilliseconds();
  while (now - last_run_ >= kTickMilliseconds) {
    // Beforehand, or a dialog that a timer opens would be handed the same tick again.
    last_run_ += kTickMilliseconds;
    OnTick();
  }
}

void CTimerManager::OnTick() {
  // A copy, since callbacks add timers.
  for (const Weak<TimerEntry>& entry : std::vector(timers_)) {
    const Timer timer(entry.get());
    if (!timer || timer->reload == 0 || --timer->countdown != 0) continue;
    timer->countdown = timer->reload;
    timer->callback();
  }
}

}  // namespace gui
