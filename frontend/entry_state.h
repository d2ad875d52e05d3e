// What setup keeps of its first entry in a boot, across runs: the settings and the language that it was entered with,
// and the board's flash option. Also the language and the "Setup" bytes of the variable cache, as the pages read them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/variables/cache.h"

namespace frontend {

// For each entry, before the setup database is built.
void ReadBoardFlashOption();
// For each build of the setup database, once its variables are cached. Only the first build of a boot counts.
void NoteEntryLanguage();
void NoteEntryVariables();

// Changes are listed against the first; the second is what leaving without saving goes back to.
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
