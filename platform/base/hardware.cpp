#include "platform/base/hardware.h"

#include "platform/base/check.h"

inline namespace platform {
namespace {

// Below every lifetime: the seam to the machine, set once at the entry, or by the host for its simulated machine.
constinit Hardware* machine = nullptr;

}  // namespace

void SetHardware(Hardware& hardware) { machine = &hardware; }

Hardware& GetHardware() {
  CHECK(machine != nullptr);
  return *machine;
}

}  // namespace platform
