#include "frontend/setup_entry.h"

#include <utility>

#include "boot/flow/entry_hooks.h"
#include "boot/state.h"
#include "engine/database/build.h"
#include "engine/database/database.h"
#include "engine/hii/callbacks.h"
#include "engine/hii/languages.h"
#include "engine/startup/hooks.h"
#include "engine/variables/defaults.h"
#include "frontend/front_end.h"
#include "frontend/monitor/hardware_monitor.h"
#include "frontend/pages/advanced/advanced_mode.h"
#include "frontend/pages/easy/easy_mode.h"
#include "frontend/pages/favourites/favourite_list.h"
#include "frontend/pages/start/start_page.h"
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

// Its first word is cleared at every entry.
constexpr uint16_t kEntryClearedStoreId = 0xF017;

// What is kept from the first entry of a boot, across runs of setup.
struct EntryState {
  engine::CacheArray variables;
  bool variables_taken = false;
  std::string language;
  uint8_t flash_option = 0;  // As last read: a read that fails keeps it.
};

EntryState& Entry() { return StateOf<Lifetime::kBoot, EntryState>(); }

// The engine frees the database that this run built once the run's pages are gone.
struct RunDatabase {
  bool built = false;
};

bool& DatabaseBuilt() { return StateOf<Lifetime::kRun, RunDatabase>().built; }

void ReadBoardFlashOption() {
  const Result<Bytes> value = uefi::GetVariableAlloc(kBoardItemControl, kBoardItemControlGuid);
  if (value && value->size() > kFlashOptionOffset)
    Entry().flash_option = std::to_integer<uint8_t>((*value)[kFlashOptionOffset]);
}

// The database, the cache and the pages; false when setup cannot be shown.
Status BuildSetup() {
  boot::State().enter_setup = false;
  FrontEndForEngine().PrepareSetupEntry();
  TRY(engine::BuildSetupDatabase());
  engine::CallAllQuestionCallbacks(engine::BrowserAction::kFormOpen);
  engine::LoadDefaults();
  if (const Status status = engine::LoadVariableCache(&engine::StandardDefaults()); IsError(status)) {
    engine::FreeVariableSnapshot();
    return status;
  }
  engine::CallAllQuestionCallbacks(engine::BrowserAction::kRetrieve);
  if (Entry().language.empty()) Entry().language = engine::PlatformLanguageCache();
  engine::FreeVariableSnapshot();

  engine::CallHooks(engine::kHookSetupEntry, boot::PlaceSetupPages);
  engine::CallHooks(engine::kHookSetupBuilt);
  if (const engine::VariableRecord* store = engine::FindVariableByStoreId();
      store && store->store_id == kEntryClearedStoreId) {
    Discard(engine::SetVariableValue<uint16_t>(store->index, 0, 0));
  }
  if (!std::exchange(Entry().variables_taken, true)) Entry().variables = engine::VariableCache();

  StartHardwareMonitor();
  BuildEasyMode();
  BuildAdvancedMode();
  BuildStartPage();
  AddDefaultFavourites();
  LoadFavourites();
  return Status::kSuccess;
}

}  // namespace

Status EnterGraphicalSetup() {
  ReadBoardFlashOption();
  ShowPage(BlankPage());
  if (!DatabaseBuilt()) {
    TRY(BuildSetup());
    DatabaseBuilt() = true;
  }
  if (!EnterAdvancedMode()) return Status::kNotFound;
  if (CachedSetupByte(board_setup::setup_byte::kOpensInEasyMode) != 0) EnterEasyMode();
  return Status::kSuccess;
}

bool SetupDatabaseBuilt() { return DatabaseBuilt(); }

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
