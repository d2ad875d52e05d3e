#include "driver/entry.h"

#include "boot/boot_manager.h"
#include "driver/hook_table.h"
#include "engine/startup/entry.h"
#include "platform/uefi/system_table.h"

namespace driver {

Status Start() {
  engine::UseHookTable(BuiltInHooks());
  engine::AttachBootManager(&boot::BootManagerForEngine());
  return engine::SetupEngineEntry(uefi::ImageHandle());
}

}  // namespace driver
