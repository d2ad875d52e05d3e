// Saving, discarding and replacing the settings as a whole. A page that keeps choices of its own, outside the variable
// cache, takes part through a line in these functions.
#pragma once

#include "frontend/storage/change_log.h"
#include "platform/base/status.h"

namespace frontend {

// When one of these three fails, the user has been told why, and setup has to stay open: the edits are still there.

// Setup goes on.
Status SaveSettings();
// Setup is about to end.
Status SaveSettingsForExit();
// The same after the user has seen the changes, which become the "last modified" ones.
Status SaveReviewedSettings(const ChangeLog& changes);

// Back to what is stored.
void LoadPreviousSettings();
// The same when the user is done with them: a reset stays due only for what was saved.
void DiscardSettings();

void LoadStandardDefaults();
void LoadUserDefaults();

}  // namespace frontend
