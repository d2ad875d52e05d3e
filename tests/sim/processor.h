// Runs product code so that it can be left in the middle: a reset never returns, and neither does a halted machine.
#pragma once

#include <functional>
#include <memory>

namespace sim {

enum class Ending { kReturned, kPaused, kReset, kHalted };

// The code gets a thread for the sake of its stack; that thread and the test's never run at the same time. A run that
// is left stays parked, so what it holds is neither destroyed nor reported as leaked.
class Processor {
 public:
  Ending Run(std::function<void()> code);
  Ending Resume();

  // Called by the running code. Returns when it is resumed, or at once if the test called the product directly.
  void Suspend(Ending reason);

 private:
  struct Context;

  std::shared_ptr<Context> context_;
};

}  // namespace sim
