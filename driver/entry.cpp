#include "driver/entry.h"

#include "boot/boot_manager.h"
#include "driver/hook_table.h"
#include "engine/front_end.h"
#include "engine/startup/entry.h"
#include "frontend/front_end.h"
#include "platform/uefi/system_table.h"

namespace driver {

Status Start() {
  engine::UseHookTable(BuiltInHooks());
  engine::AttachBootManager(&boot::BootManagerForEngine());
  engine::AttachFrontEnd(&frontend::FrontEndForEngine());
  return engine::SetupEngineEntry(uefi::ImageHandle());
}

}  // namespace driver
