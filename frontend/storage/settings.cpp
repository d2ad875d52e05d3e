#include "frontend/storage/settings.h"

#include "boot/setup/reloading.h"
#include "boot/setup/saving.h"
#include "engine/database/conditions.h"
#include "engine/hii/languages.h"
#include "engine/setup_flags.h"
#include "engine/startup/hooks.h"
#include "engine/variables/user_defaults.h"
#include "frontend/monitor/tuning_preset.h"
#include "frontend/pages/advanced/advanced_mode.h"
#include "frontend/pages/easy/easy_mode.h"
#include "frontend/pages/favourites/favourite_list.h"
#include "frontend/pages/start/start_order.h"
#include "frontend/setup_entry.h"
#include "frontend/tree/navigation.h"

namespace frontend {
namespace {

// The cache has other values throughout.
void ShowReplacedSettings(bool defaults_loaded = false) {
  ReloadEasyModeChoices(defaults_loaded);
  ShowRebuiltPage();
  RefreshAllPageTexts();
}

Status WriteSettings() {
  // Before the dashboard's choices reach the cache, so that a refusal leaves everything as the user left it.
  if (engine::CheckNoSubmitIf()) return Status::kAborted;
  SyncTuningPreset();
  CommitEasyModeChoices();
  return boot::SaveAllSetupVariables();
}

}  // namespace

Status SaveSettings() {
  TRY(WriteSettings());
  EntryLanguage() = engine::PlatformLanguageCache();
  engine::Flags().saved_since_setup_entry = true;
  return Status::kSuccess;
}

Status SaveSettingsForExit() {
  TRY(WriteSettings());
  SaveStartOrder();
  return Status::kSuccess;
}

Status SaveReviewedSettings(const ChangeLog& changes) {
  TRY(SaveSettingsForExit());
  WriteChangeLog(changes);
  Discard(SaveFavourites());
  return Status::kSuccess;
}

void LoadPreviousSettings() {
  boot::LoadPreviousValues();
  FollowCachedLanguage();
  ShowReplacedSettings();
}

void DiscardSettings() {
  engine::SetupFlags& flags = engine::Flags();
  if (!flags.saved_since_setup_entry) flags.reset_requested = false;
  boot::LoadPreviousValues();
  RestoreEntryLanguage();
  flags.saved_since_setup_entry = false;
  ShowReplacedSettings();
}

void LoadStandardDefaults() {
  engine::CallHooksWithArgs(engine::kHookLoadDefaults, boot::LoadDefaultsHook, engine::StandardDefaults());
  RememberTuningState();
  ShowReplacedSettings(/*defaults_loaded=*/true);
}

void LoadUserDefaults() {
  engine::RestoreUserDefaults();
  ShowReplacedSettings();
}

}  // namespace frontend
