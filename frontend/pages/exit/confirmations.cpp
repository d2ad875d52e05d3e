#include "frontend/pages/exit/confirmations.h"

#include "engine/hii/languages.h"
#include "engine/setup_flags.h"
#include "engine/variables/user_defaults.h"
#include "frontend/entry_state.h"
#include "frontend/flash_link.h"
#include "frontend/pages/advanced/advanced_mode.h"
#include "frontend/pages/easy/easy_mode.h"
#include "frontend/pages/exit/change_review.h"
#include "frontend/pages/start/start_page.h"
#include "frontend/storage/settings.h"
#include "frontend/tree/navigation.h"

namespace frontend {
namespace {

using boot::SetupAction;

constexpr MessageBoxDesc kExitWithoutSavingDesc = {str::kExitWithoutSaving, str::kExitWithoutSavingQuestion};

struct ExitAction {
  SetupAction key;
  void (*run)();
};

constexpr ExitAction kExitActionTable[] = {
    {SetupAction::kFlashUtility, OpenFlashUtility},
    {SetupAction::kSaveAndExit, ConfirmSaveAndExit},
    {SetupAction::kDiscardAndExit, ConfirmExitWithoutSaving},
    {SetupAction::kSaveAndReset, OpenPendingChangesDialog},
    {SetupAction::kDiscardAndReset, ConfirmResetWithoutSaving},
    {SetupAction::kSave, ConfirmSaveWithoutExit},
    {SetupAction::kLoadPreviousValues, ConfirmLoadPreviousValues},
    {SetupAction::kLoadDefaults, ConfirmLoadOptimizedDefaults},
    {SetupAction::kSaveUserDefaults, ConfirmSaveUserDefaults},
    {SetupAction::kRestoreUserDefaults, ConfirmRestoreUserDefaults},
};

}  // namespace

void ConfirmSaveAndExit() {
  if (Confirm(kSaveAndExitDesc) && IsOk(SaveSettingsForExit())) LeaveSetup();
}

void ConfirmSaveAndReset() {
  if (Confirm({str::kSaveAndReset, str::kSaveAndResetQuestion}) && IsOk(SaveSettingsForExit())) LeaveSetupWithReset();
}

void ConfirmSaveWithoutExit() {
  if (Confirm({str::kSaveSetupValues, str::kSaveQuestion})) Discard(SaveSettings());
}

void ConfirmExitWithoutSaving() {
  if (!Confirm(kExitWithoutSavingDesc)) return;
  DiscardSettings();
  LeaveSetup();
}

void ConfirmResetWithoutSaving() {
  if (!Confirm({str::kResetWithoutSaving, str::kResetWithoutSavingQuestion})) return;
  engine::Flags().saved_since_setup_entry = false;
  LeaveSetupWithReset();
}

void ConfirmLoadPreviousValues() {
  if (!Confirm({str::kLoadPreviousValues, str::kLoadPreviousValuesQuestion})) return;
  LoadPreviousSettings();
  FocusCurrentTab();
}

void ConfirmLoadOptimizedDefaults() {
  if (!Confirm({str::kLoadOptimizedDefaults, str::kLoadOptimizedDefaultsQuestion})) return;
  LoadStandardDefaults();
  FocusCurrentTab();
}

void ConfirmSaveUserDefaults() {
  if (!Confirm({str::kSaveUserDefaults, str::kSaveQuestion})) return;
  if (IsError(engine::SaveUserDefaults())) {
    ShowMessageBox({str::kError, str::kUserDefaultsNotSaved});
    return;
  }
  EntryLanguage() = engine::PlatformLanguageCache();
}

void ConfirmRestoreUserDefaults() {
  if (!Confirm({str::kRestoreUserDefaults, str::kRestoreUserDefaultsQuestion})) return;
  LoadUserDefaults();
  FocusCurrentTab();
}

void RunExitAction(SetupAction action) {
  for (const ExitAction& row : kExitActionTable) {
    if (row.key == action) return row.run();
  }
}

void LeaveSetupWithReset() {
  engine::Flags().reset_requested = true;
  LeaveSetup();
}

bool IsModeShown() { return IsLastShown(AdvancedRoot()) || IsLastShown(EasyRoot()); }

void FocusCurrentTab() {
  if (IsLastShown(AdvancedRoot()) && LastTabItem() != nullptr) FocusNode(*LastTabItem());
}

void OnEscapeKey() {
  if (!IsLastShown(AdvancedRoot())) return ReturnToCurrentPage();
  if (!Confirm(kExitWithoutSavingDesc)) return;
  DiscardSettings();
  ShowStartPage();
}

void OnPreviousValuesKey() {
  if (IsLastShown(AdvancedRoot())) ConfirmLoadPreviousValues();
}

void OnDefaultsKey() {
  if (IsModeShown()) ConfirmLoadOptimizedDefaults();
}

}  // namespace frontend
