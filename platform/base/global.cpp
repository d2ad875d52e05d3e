#include "platform/base/global.h"

inline namespace platform {
namespace {

// Below every lifetime, which are Globals themselves: the list by which the host ends them all with its machine.
constinit GlobalLink* latest = nullptr;

}  // namespace

void GlobalLink::Link(Reset reset) {
  reset_ = reset;
  previous_ = nullptr;
  next_ = latest;
  if (latest != nullptr) latest->previous_ = this;
  latest = this;
}

void GlobalLink::Unlink() {
  if (previous_ != nullptr) previous_->next_ = next_;
  if (next_ != nullptr) next_->previous_ = previous_;
  if (latest == this) latest = next_;
  previous_ = next_ = nullptr;
}

void ResetGlobals() {
  // A destructor may use a state that is gone already, which then comes back and is destroyed in its turn.
  while (latest != nullptr) latest->reset_(*latest);
}

}  // namespace platform
