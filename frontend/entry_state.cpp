#include "frontend/entry_state.h"

#include <utility>

#include "engine/database/database.h"
#include "engine/hii/languages.h"
#include "frontend/tree/navigation.h"
#include "gui/core/soft_pointer.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/board_setup.h"
#include "platform/uefi/variable.h"

namespace frontend {
namespace {

// Byte 9 of "SIBoardItemControl" tells a board that is sold without the maker's logo.
constexpr TextView kBoardItemControl = u"SIBoardItemControl";
constexpr Guid kBoardItemControlGuid = "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid;
constexpr size_t kFlashOptionOffset = 9;

namespace board_setup = uefi::board_setup;

// What is kept from the first entry of a boot, across runs of setup.
struct EntryState {
  engine::CacheArray variables;
  bool variables_taken = false;
  std::string language;
  uint8_t flash_option = 0;  // As last read: a read that fails keeps it.
};

EntryState& Entry() { return StateOf<Lifetime::kBoot, EntryState>(); }

}  // namespace

void ReadBoardFlashOption() {
  const Result<Bytes> value = uefi::GetVariableAlloc(kBoardItemControl, kBoardItemControlGuid);
  if (value && value->size() > kFlashOptionOffset)
    Entry().flash_option = std::to_integer<uint8_t>((*value)[kFlashOptionOffset]);
}

void NoteEntryLanguage() {
  if (Entry().language.empty()) Entry().language = engine::PlatformLanguageCache();
}

void NoteEntryVariables() {
  if (!std::exchange(Entry().variables_taken, true)) Entry().variables = engine::VariableCache();
}

const engine::CacheArray& EntryVariableCopy() { return Entry().variables; }

std::string& EntryLanguage() { return Entry().language; }

void RestoreEntryLanguage() {
  if (gui::IsInputPanelUp()) Discard(gui::SyncMousePointer());
  std::string& current = engine::PlatformLanguageCache();
  const std::string& language = Entry().language;
  if (language.empty() || current == language) return;
  current = language;
  RefreshAllPageTexts();
}

void FollowCachedLanguage() {
  const Result<uint16_t> position = engine::GetVariableValue<uint16_t>(engine::kLanguageVariable);
  const std::vector<engine::Language>& languages = engine::LanguageList();
  if (!position || *position >= languages.size()) return;
  std::string& current = engine::PlatformLanguageCache();
  if (current == languages[*position].code) return;
  current = languages[*position].code;
  RefreshAllPageTexts();
}

uint8_t BoardFlashOption() { return Entry().flash_option; }

uint8_t CachedSetupByte(size_t offset) {
  const engine::VariableRecord* setup = nullptr;
  for (const engine::VariableRecord& record : engine::VariableList()) {
    if (record.name == board_setup::kSetupName && record.guid == board_setup::kSetupGuid) setup = &record;
  }
  if (setup == nullptr || setup->index >= engine::VariableCache().size()) return 0;
  const Bytes& value = engine::VariableCache()[setup->index];
  return offset < value.size() ? std::to_integer<uint8_t>(value[offset]) : 0;
}

}  // namespace frontend
