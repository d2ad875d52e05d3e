// The questions that setup asks before it saves, discards, loads defaults or leaves, and what it does on "Ok".
#pragma once

#include "boot/setup/special_actions.h"
#include "frontend/dialogs/popups.h"
#include "strings/common.h"
#include "strings/dialogs.h"

namespace frontend {

inline constexpr MessageBoxDesc kSaveAndExitDesc = {str::kSaveAndExitSetup, str::kSaveAndExitQuestion};

void ConfirmSaveAndExit();
void ConfirmSaveAndReset();
void ConfirmSaveWithoutExit();
void ConfirmExitWithoutSaving();
void ConfirmResetWithoutSaving();
void ConfirmLoadPreviousValues();
void ConfirmLoadOptimizedDefaults();
void ConfirmSaveUserDefaults();
void ConfirmRestoreUserDefaults();

// What an exit item with this key stands for, if anything.
void RunExitAction(boot::SetupAction action);

void LeaveSetupWithReset();

// True while the advanced or the easy mode is on top.
bool IsModeShown();
// For after a change to every page, which may have hidden the row that had the focus.
void FocusCurrentTab();

// Hot keys.
void OnEscapeKey();
void OnPreviousValuesKey();
void OnDefaultsKey();

}  // namespace frontend
