#include "driver/entry.h"

#include "boot/boot_manager.h"
#include "driver/hook_table.h"
#include "engine/front_end.h"
#include "engine/startup/entry.h"
#include "frontend/flash_link.h"
#include "frontend/front_end.h"
#include "platform/uefi/system_table.h"
#include "update/flash/flash_utility.h"
#include "update/flash/internet_update.h"

namespace driver {

Status Start() {
  engine::UseHookTable(BuiltInHooks());
  engine::AttachBootManager(&boot::BootManagerForEngine());
  engine::AttachFrontEnd(&frontend::FrontEndForEngine());
  frontend::AttachFlashUtility([] { Discard(update::RunFlashUtility()); });
  update::AttachInternetUpdate(
      {update::ShowUpdateMethodPage, update::OpenInternetUpdate, update::ClearUpdateMethodChoice});
  update::AttachFlashUtility({update::FlashBiosFile, update::RefreshInternetButton, update::ShowFlashPageAtDrives});
  return engine::SetupEngineEntry(uefi::ImageHandle());
}

}  // namespace driver
