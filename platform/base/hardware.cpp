#include "platform/base/hardware.h"

#include "platform/base/check.h"

inline namespace platform {
namespace {

constinit Hardware* machine = nullptr;

}  // namespace

void SetHardware(Hardware& hardware) { machine = &hardware; }

Hardware& GetHardware() {
  CHECK(machine != nullptr);
  return *machine;
}

}  // namespace platform
