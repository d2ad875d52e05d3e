#include "driver/entry.h"

#include "boot/boot_manager.h"
#include "driver/hook_table.h"
#include "engine/startup/entry.h"
#include "frontend/front_end.h"
#include "platform/uefi/system_table.h"
#include "update/flash/flash_utility.h"

namespace driver {

Status Start() {
  engine::UseHookTable(BuiltInHooks());
  engine::AttachBootManager(&boot::BootManagerForEngine());
  frontend::AttachFlashUtility([] { Discard(update::RunFlashUtility()); });
  return engine::SetupEngineEntry(uefi::ImageHandle());
}

}  // namespace driver
