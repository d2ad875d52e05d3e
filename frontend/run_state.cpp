#include "frontend/run_state.h"

#include <vector>

namespace frontend {
namespace {

constinit Global<std::vector<void (*)()>> end_actions;

}  // namespace

void AtRunEnd(void (*action)()) { end_actions->push_back(action); }

void EndRun() {
  // An action may touch a state that is gone already, which then comes back and registers again.
  while (!end_actions->empty()) {
    const auto action = end_actions->back();
    end_actions->pop_back();
    action();
  }
  end_actions.Reset();
}

}  // namespace frontend
