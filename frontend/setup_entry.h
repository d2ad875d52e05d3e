// Opens the setup pages, and keeps what setup looked like when it was first entered.
#pragma once

#include <string>

#include "engine/variables/cache.h"

namespace frontend {

// The first call of a run builds the setup database, the variable cache and the pages. Every call then shows the
// advanced or the easy mode.
Status EnterGraphicalSetup();
// Whether this run has built the database, which the engine frees once the run has ended.
bool SetupDatabaseBuilt();

// Both are taken at the first entry of a boot, and kept across runs. Changes are listed against the first; the second
// is what leaving without saving goes back to.
const engine::CacheArray& EntryVariableCopy();
std::string& EntryLanguage();
void RestoreEntryLanguage();

// Takes over the language that the variable cache has now, on every page.
void FollowCachedLanguage();

// Non-zero on boards that are sold without the maker's logo.
uint8_t BoardFlashOption();

// A byte of the cached "Setup" variable; 0 when the variable is missing or too short.
uint8_t CachedSetupByte(size_t offset);

}  // namespace frontend
