// Every mutable state of the driver belongs to one of its lifetimes. A feature declares a struct of its own and asks
// for it on the lifetime it lives as long as:
//
//   struct SearchState { Ref<UiNode> page; Text query; };
//   SearchState& State() { return StateOf<Lifetime::kRun, SearchState>(); }
//
// The state is made on first use and destroyed when its lifetime ends, so the next one starts clean.
#pragma once

#include "platform/base/global.h"

inline namespace platform {

enum class Lifetime {
  kBoot,      // From the driver's entry until its image is unloaded; on the host, until the simulated machine ends.
  kSession,   // One session of the toolkit, from an empty desktop until the desktop goes. A run of setup lies in one.
  kRun,       // One run of setup, from entering it until it is left. The desktop and the setup database outlive it.
  kBuild,     // One build of the setup database, until setup's engine is left once the forms are closed: the pages
              // parsed from the forms and what keeps them current. A new build ends what the last one left.
  kTransfer,  // One download or one network connection.
};

// Calls `action` when `lifetime` ends, later registrations first.
void AtEndOf(Lifetime lifetime, void (*action)());

// Ends `lifetime`: runs its actions, which destroy its states among them.
void End(Lifetime lifetime);

template <Lifetime lifetime, typename State>
State& StateOf() {
  static constinit Global<State> state;
  if (!state.exists()) AtEndOf(lifetime, [] { state.Reset(); });
  return *state;
}

}  // namespace platform
