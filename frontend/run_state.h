// State that belongs to one run of setup. A feature declares a struct of its own, and asks for it:
//
//   struct SearchState { Ref<UiNode> page; Text query; };
//   SearchState& State() { return RunState<SearchState>(); }
//
// It is made on first use and destroyed when setup is left, so the next run starts clean.
#pragma once

#include "platform/base/global.h"

namespace frontend {

// Calls `action` when this run ends, later registrations first. The desktop and the setup database are still there.
void AtRunEnd(void (*action)());

// Runs those actions.
void EndRun();

template <typename State>
State& RunState() {
  static constinit Global<State> state;
  if (!state.exists()) AtRunEnd([] { state.Reset(); });
  return *state;
}

}  // namespace frontend
