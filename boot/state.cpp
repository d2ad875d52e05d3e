#include "boot/state.h"

#include "platform/base/lifetime.h"

namespace boot {

BootState& State() { return StateOf<Lifetime::kBoot, BootState>(); }

}  // namespace boot
