#include "frontend/storage/settings.h"

#include <algorithm>
#include <vector>

#include "boot/setup/reloading.h"
#include "boot/setup/saving.h"
#include "engine/database/conditions.h"
#include "engine/hii/languages.h"
#include "engine/setup_flags.h"
#include "engine/startup/hooks.h"
#include "engine/variables/user_defaults.h"
#include "frontend/entry_state.h"
#include "frontend/monitor/tuning_preset.h"
#include "frontend/tree/navigation.h"
#include "platform/base/lifetime.h"

namespace frontend {
namespace {

struct Participant {
  SettingsMoment moment;
  void (*action)();

  bool operator==(const Participant&) const = default;
};

struct Participants {
  std::vector<Participant> list;
};

std::vector<Participant>& Registered() { return StateOf<Lifetime::kRun, Participants>().list; }

void Run(SettingsMoment moment) {
  for (const Participant& participant : Registered()) {
    if (participant.moment == moment) participant.action();
  }
}

void ShowReplacedSettings(bool defaults_loaded = false) {
  Run(defaults_loaded ? SettingsMoment::kDefaultsReplaced : SettingsMoment::kReplaced);
  RefreshAllPageTexts();
}

Status WriteSettings() {
  // Before the dashboard's choices reach the cache, so that a refusal leaves everything as the user left it.
  if (engine::CheckNoSubmitIf()) return Status::kAborted;
  SyncTuningPreset();
  Run(SettingsMoment::kBeforeWrite);
  return boot::SaveAllSetupVariables();
}

}  // namespace

void TakePartInSettings(SettingsMoment moment, void (*action)()) {
  const Participant participant{moment, action};
  if (std::ranges::find(Registered(), participant) == Registered().end()) Registered().push_back(participant);
}

Status SaveSettings() {
  TRY(WriteSettings());
  EntryLanguage() = engine::PlatformLanguageCache();
  engine::Flags().saved_since_setup_entry = true;
  return Status::kSuccess;
}

Status SaveSettingsForExit() {
  TRY(WriteSettings());
  Run(SettingsMoment::kWrittenForExit);
  return Status::kSuccess;
}

Status SaveReviewedSettings(const ChangeLog& changes) {
  TRY(SaveSettingsForExit());
  WriteChangeLog(changes);
  Run(SettingsMoment::kWrittenReviewed);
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
