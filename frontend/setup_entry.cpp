#include "frontend/setup_entry.h"

#include "boot/flow/entry_hooks.h"
#include "boot/state.h"
#include "engine/database/build.h"
#include "engine/database/database.h"
#include "engine/hii/callbacks.h"
#include "engine/startup/hooks.h"
#include "engine/variables/defaults.h"
#include "frontend/entry_state.h"
#include "frontend/front_end.h"
#include "frontend/monitor/hardware_monitor.h"
#include "frontend/pages/advanced/advanced_mode.h"
#include "frontend/pages/easy/easy_mode.h"
#include "frontend/pages/favourites/favourite_list.h"
#include "frontend/pages/start/start_page.h"
#include "frontend/tree/navigation.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/board_setup.h"

namespace frontend {
namespace {

namespace board_setup = uefi::board_setup;

// Its first word is cleared at every entry.
constexpr uint16_t kEntryClearedStoreId = 0xF017;

// The engine frees the database that this run built once the run's pages are gone.
struct RunDatabase {
  bool built = false;
};

bool& DatabaseBuilt() { return StateOf<Lifetime::kRun, RunDatabase>().built; }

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
  NoteEntryLanguage();
  engine::FreeVariableSnapshot();

  engine::CallHooks(engine::kHookSetupEntry, boot::PlaceSetupPages);
  engine::CallHooks(engine::kHookSetupBuilt);
  if (const engine::VariableRecord* store = engine::FindVariableByStoreId();
      store && store->store_id == kEntryClearedStoreId) {
    Discard(engine::SetVariableValue<uint16_t>(store->index, 0, 0));
  }
  NoteEntryVariables();

  StartHardwareMonitor();
  BuildEasyMode();
  BuildAdvancedMode();
  BuildStartPage(EnterGraphicalSetup);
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

}  // namespace frontend
