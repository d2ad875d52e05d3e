#include "platform/base/lifetime.h"

#include <array>
#include <vector>

inline namespace platform {
namespace {

constexpr size_t kLifetimeCount = static_cast<size_t>(Lifetime::kTransfer) + 1;

// The lists outlive every lifetime: they are how a lifetime ends.
constinit Global<std::array<std::vector<void (*)()>, kLifetimeCount>> end_actions;

}  // namespace

void AtEndOf(Lifetime lifetime, void (*action)()) { (*end_actions)[static_cast<size_t>(lifetime)].push_back(action); }

void End(Lifetime lifetime) {
  auto& actions = (*end_actions)[static_cast<size_t>(lifetime)];
  // An action may touch a state that is gone already, which then comes back and registers again.
  while (!actions.empty()) {
    const auto action = actions.back();
    actions.pop_back();
    action();
  }
  actions = {};
}

}  // namespace platform
