#include "boot/state.h"

#include "platform/base/global.h"

namespace boot {

BootState& State() {
  static constinit Global<BootState> state;
  return *state;
}

}  // namespace boot
