#include "boot/setup/saving.h"

#include "boot/post/post_service.h"
#include "boot/setup/first_error.h"
#include "boot/setup/option_deletion.h"
#include "boot/setup/stored_orders.h"
#include "engine/database/conditions.h"
#include "engine/database/database.h"
#include "engine/hii/strings.h"
#include "engine/setup_flags.h"
#include "engine/startup/hooks.h"
#include "engine/variables/cache.h"
#include "platform/base/log.h"
#include "platform/uefi/protocols.h"
#include "strings/common.h"
#include "strings/security.h"

namespace boot {
namespace {

void TellPlatformOfReset() {
  if (const engine::VariableRecord* record = engine::FindVariableByStoreId()) {
    Discard(engine::SetVariableValue(record->index, 0, uint16_t{1}));
  }
}

Status SaveSetting(const engine::VariableRecord& record) {
  const Bytes value = engine::CopyCachedVariable(record.index);
  if (value.empty() || record.memory_only) return Status::kSuccess;
  return engine::SetVariableByIndex(record.index, value);
}

Status SaveVariable(const engine::VariableRecord& record) {
  switch (record.index) {
    case engine::kBootOrderVariable:
      return SaveBootOrder();
    case engine::kDriverOrderVariable:
      return SaveDriverOrder();
    case engine::kLegacyDevOrderVariable:
      return SaveLegacyDevOrder();
    default:
      return SaveSetting(record);
  }
}

}  // namespace

Status SaveAllSetupVariables() {
  if (engine::CheckNoSubmitIf()) return Status::kAborted;
  uefi::SignalProtocolEvent(kBeforeSaveEvent);
  if (engine::Flags().reset_requested) TellPlatformOfReset();

  FirstError result;
  result.Note(CommitOptionDeletions());
  for (const engine::VariableRecord& record : engine::VariableList()) {
    const Status status = SaveVariable(record);
    if (IsError(status)) Log("Saving %s failed: %r", record.name, status);
    result.Note(status);
  }
  engine::CallHooks(engine::kHookVariablesSaved);
  uefi::SignalProtocolEvent(kAfterSaveEvent);

  if (IsError(result.status())) {
    ShowNotice(engine::EngineString(str::kError),
               Format(engine::EngineString(str::kSettingsNotSaved), result.status()));
  }
  return result.status();
}

}  // namespace boot
