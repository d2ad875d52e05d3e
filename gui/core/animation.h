// Animations: a value that runs from 0 to 1 in a given time, stepped once in each pass of the loop.
//
//   CAnimation fade_{{.duration = 400, .easing = EaseInCubic, .on_progress = [this](double t) { ... }}};
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/base/ref.h"

namespace gui {

using Easing = double (*)(double progress);

constexpr double EaseLinear(double progress) { return progress; }
constexpr double EaseOutQuad(double progress) { return -progress * (progress - 2); }
constexpr double EaseInCubic(double progress) { return progress * progress * progress; }

// The whole pixel, counted towards zero, at fraction `t` of the way.
constexpr int Interpolate(int from, int to, double t) { return static_cast<int>((to - from) * t + from); }

// Times are milliseconds. Any callback may be left out, and may stop, restart or destroy the animation.
struct AnimationOptions {
  int duration = 0;
  int delay = 0;  // The value rests at its start meanwhile.
  Easing easing = EaseLinear;
  bool reverse = false;  // From 1 to 0.
  bool repeat = false;
  bool auto_reverse = false;         // Back and forth until stopped.
  std::vector<int> milestones = {};  // Ascending. Each is reported once after a start.

  std::function<void(double eased)> on_progress = {};
  std::function<void()> on_finished = {};  // At the end of every run; not after Stop().
  std::function<void(size_t index)> on_milestone = {};
};

// The part of an animation that the manager holds on to while it calls back.
class AnimationEntry : public RefCounted {
 private:
  friend class CAnimation;
  friend class CAnimationManager;

  void Step(int64_t now);
  void EndRun(int64_t now);

  AnimationOptions options_;
  int64_t start_ = 0;
  std::optional<int64_t> paused_at_;
  size_t next_milestone_ = 0;
  uint32_t generation_ = 0;  // Changes with each start and stop, so that a step notices what a callback did.
  bool running_ = false;
  bool registered_ = false;
};

class CAnimation {
 public:
  explicit CAnimation(AnimationOptions options);
  CAnimation(const CAnimation&) = delete;
  CAnimation& operator=(const CAnimation&) = delete;
  ~CAnimation() { Stop(); }

  AnimationOptions& options() { return entry_->options_; }
  bool IsRunning() const { return entry_->running_; }

  // From the beginning, also when it is running.
  void Start();
  void Stop();
  // Goes on from where Stop() left it.
  void Resume();

 private:
  void RunFrom(int64_t start);

  Ref<AnimationEntry> entry_;
};

class CAnimationManager {
 public:
  // The session's: an animation kept beyond it stands still.
  static CAnimationManager& Instance();

  // Steps every running animation.
  void Tick();
  bool IsIdle() const { return entries_.empty(); }

 private:
  friend class CAnimation;

  std::vector<Weak<AnimationEntry>> entries_;
};

}  // namespace gui
