#include "driver/entry.h"

#include "driver/hook_table.h"
#include "engine/startup/entry.h"
#include "platform/uefi/system_table.h"

namespace driver {

Status Start() {
  engine::UseHookTable(BuiltInHooks());
  return engine::SetupEngineEntry(uefi::ImageHandle());
}

}  // namespace driver
