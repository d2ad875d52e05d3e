#include "platform/runtime/start.h"

#include "platform/runtime/debug_port.h"
#include "platform/runtime/native_hardware.h"
#include "platform/uefi/modelled_hardware.h"
#include "platform/uefi/system_table.h"

namespace runtime {
namespace {

constinit NativeHardware machine;
constinit uefi::ModelledHardware hardware(machine);

}  // namespace

void Start(uefi::Handle image, uefi::SystemTable* system) {
  uefi::Attach(image, system);
  SetHardware(hardware);
}

void Fatal(std::string_view reason) {
  WriteDebugPort("Fatal: ");
  WriteDebugPort(reason);
  WriteDebugPort("\n");
  machine.Halt();
}

}  // namespace runtime
