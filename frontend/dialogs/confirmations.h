// The questions that setup asks before it saves, discards, loads defaults or leaves, and what it does on "Ok".
#pragma once

#include <cstdint>

#include "frontend/dialogs/popups.h"
#include "strings/dialogs.h"

namespace frontend {

inline constexpr MessageBoxDesc kSaveAndExitDesc = {str::kSaveAndExitSetup, str::kSaveAndExitQuestion};
inline constexpr MessageBoxDesc kSecureBootNoticeDesc = {str::kWarning, str::kSecureBootNotice};

inline bool Confirm(const MessageBoxDesc& question) { return ShowMessageBox(question, MessageBoxType::kOkCancel); }

void ConfirmSaveAndExit();
void ConfirmSaveAndReset();
void ConfirmSaveWithoutExit();
void ConfirmExitWithoutSaving();
void ConfirmResetWithoutSaving();
void ConfirmLoadPreviousValues();
void ConfirmLoadOptimizedDefaults();
void ConfirmSaveUserDefaults();
void ConfirmRestoreUserDefaults();

// Does what an exit item with this key stands for. False if it stands for nothing.
bool RunExitAction(uint16_t kind);

// Hot keys.
void OnEscapeKey();
void OnPreviousValuesKey();
void OnDefaultsKey();
void OnHelpKey();

}  // namespace frontend
