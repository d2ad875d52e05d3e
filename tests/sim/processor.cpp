/*
 * Runs code on a detached thread and blocks the caller until that code returns or suspends itself.
 * `ending` passes the turn between the two: a value lets the caller go on, and clearing it lets
 * the code go on.
 */
#include "tests/sim/processor.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "tests/sim/support.h"

namespace sim {

struct Processor::Context {
  Ending WaitForEnding() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return ending.has_value(); });
    return *ending;
  }

  void WaitForResume() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return !ending; });
  }

  void Set(std::optional<Ending> value) {
    const std::lock_guard lock(mutex);
    ending = value;
    changed.notify_all();
  }

  static inline thread_local Context* running = nullptr;

  std::mutex mutex;
  std::condition_variable changed;
  std::optional<Ending> ending;  // Empty while the code runs.
};

Ending Processor::Run(std::function<void()> code) {
  // The thread shares ownership of its context, so a parked run still has its mutex and condition
  // after a later Run replaces `context_`.
  const auto context = context_ = std::make_shared<Context>();
  std::thread([context, code = std::move(code)]() mutable {
    Context::running = context.get();
    code();
    code = nullptr;  // Its captures must go before the test goes on.
    context->Set(Ending::kReturned);
  }).detach();
  return context->WaitForEnding();
}

Ending Processor::Resume() {
  const auto context = context_;
  if (!context || context->ending != Ending::kPaused)
    Fail("the test went on playing, but the product is no longer running");
  // Must be cleared before the wait, which would otherwise return at once with the old kPaused.
  context->Set(std::nullopt);
  return context->WaitForEnding();
}

void Processor::Suspend(Ending reason) {
  if (!Context::running) return;
  Context::running->Set(reason);
  Context::running->WaitForResume();
}

}  // namespace sim
