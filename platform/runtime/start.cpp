#include "platform/runtime/start.h"

#include "platform/base/format.h"
#include "platform/runtime/debug_port.h"
#include "platform/runtime/native_hardware.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/modelled_hardware.h"
#include "platform/uefi/protocols.h"

namespace runtime {
namespace {

// Below every lifetime: the machine, and the board's models in front of it, which every access to it goes through.
constinit NativeHardware machine;
constinit uefi::ModelledHardware hardware(machine);

}  // namespace

void Start(std::string_view name, uefi::Handle image, uefi::SystemTable* system) {
  uefi::Attach(image, system);
  SetHardware(hardware);
  // With this, the address of a processor exception can be looked up in the module's ELF file.
  if (const auto* loaded = uefi::HandleProtocol<uefi::LoadedImageProtocol>(image)) {
    const auto base = reinterpret_cast<uintptr_t>(loaded->image_base);
    WriteDebugPort(Narrow(Format(u"Module %a at %lx-%lx\n", name, base, base + loaded->image_size)));
  }
}

void Fatal(std::string_view reason) {
  WriteDebugPort("Fatal: ");
  WriteDebugPort(reason);
  WriteDebugPort("\n");
  machine.Halt();
}

}  // namespace runtime
