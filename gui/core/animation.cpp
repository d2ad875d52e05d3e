#include "gui/core/animation.h"

#include <utility>

#include "gui/core/clock.h"
#include "platform/base/lifetime.h"

namespace gui {

void AnimationEntry::Step(int64_t now) {
  const uint32_t generation = generation_;
  const int64_t elapsed = now - start_;
  while (next_milestone_ < options_.milestones.size() && elapsed >= options_.milestones[next_milestone_]) {
    const size_t milestone = next_milestone_++;
    if (options_.on_milestone) options_.on_milestone(milestone);
    if (generation != generation_) return;
  }

  const int64_t moving = elapsed - options_.delay;
  const bool ended = moving >= options_.duration;
  const double progress = ended ? 1 : moving <= 0 ? 0 : static_cast<double>(moving) / options_.duration;
  if (options_.on_progress) options_.on_progress(options_.easing(options_.reverse ? 1 - progress : progress));
  if (ended && generation == generation_) EndRun(now);
}

void AnimationEntry::EndRun(int64_t now) {
  if (options_.auto_reverse) options_.reverse = !options_.reverse;
  running_ = options_.auto_reverse || options_.repeat;
  start_ = now;
  if (options_.on_finished) options_.on_finished();
}

CAnimation::CAnimation(AnimationOptions options) : entry_(MakeRef<AnimationEntry>()) {
  entry_->options_ = std::move(options);
}

void CAnimation::Start() {
  entry_->next_milestone_ = 0;
  RunFrom(NowMilliseconds());
}

void CAnimation::Stop() {
  ++entry_->generation_;
  if (std::exchange(entry_->running_, false)) entry_->paused_at_ = NowMilliseconds();
}

void CAnimation::Resume() {
  if (entry_->paused_at_) RunFrom(entry_->start_ + NowMilliseconds() - *entry_->paused_at_);
}

void CAnimation::RunFrom(int64_t start) {
  ++entry_->generation_;
  entry_->start_ = start;
  entry_->paused_at_.reset();
  entry_->running_ = true;
  if (!std::exchange(entry_->registered_, true)) CAnimationManager::Instance().entries_.emplace_back(entry_.get());
}

CAnimationManager& CAnimationManager::Instance() { return StateOf<Lifetime::kSession, CAnimationManager>(); }

void CAnimationManager::Tick() {
  if (IsIdle()) return;
  const int64_t now = NowMilliseconds();
  // A copy, since callbacks start animations.
  for (const Weak<AnimationEntry>& registered : std::vector(entries_)) {
    const Ref<AnimationEntry> entry(registered.get());
    if (entry && entry->running_) entry->Step(now);
  }
  std::erase_if(entries_, [](const Weak<AnimationEntry>& registered) {
    AnimationEntry* entry = registered.get();
    if (entry != nullptr) entry->registered_ = entry->running_;
    return entry == nullptr || !entry->running_;
  });
}

}  // namespace gui
