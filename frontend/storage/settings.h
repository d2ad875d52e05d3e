// Saving, discarding and replacing the settings as a whole. A page that keeps choices of its own, outside the variable
// cache, takes part by registering what it does at each moment of these.
#pragma once

#include <cstdint>

#include "frontend/storage/change_log.h"
#include "platform/base/status.h"

namespace frontend {

enum class SettingsMoment : uint8_t {
  kBeforeWrite,       // Every save: the page's choices go into the cache, before the cache is written.
  kWrittenForExit,    // The cache is written, and setup is about to end.
  kWrittenReviewed,   // The same, after the user has seen the changes.
  kReplaced,          // The cache has other values throughout: those stored, or the user's defaults.
  kDefaultsReplaced,  // The same with the standard defaults.
};

// For the rest of the run. The actions of a moment run in the order of their registration; a second registration of
// the same action is ignored.
void TakePartInSettings(SettingsMoment moment, void (*action)());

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
