// The forms of the board that have a fixed role, and finding and naming the engine's pages.
#pragma once

#include <vector>

#include "engine/database/records.h"
#include "platform/uefi/board_setup.h"

namespace frontend {

namespace form = uefi::board_setup::form;
inline constexpr engine::FormId kRootForm = form::kRoot;  // Never shown; its children are the tabs.
inline constexpr engine::FormId kFavouritesForm = form::kFavourites;
inline constexpr engine::FormId kStartForm = form::kStart;
inline constexpr engine::FormId kInternalForm = form::kInternal;  // Never shown.
inline constexpr engine::FormId kTuningForm = form::kTuning;
inline constexpr engine::FormId kAdvancedForm = form::kAdvanced;
inline constexpr engine::FormId kMonitorForm = form::kMonitor;
inline constexpr engine::FormId kBootForm = form::kBoot;
inline constexpr engine::FormId kToolForm = form::kTool;
inline constexpr engine::FormId kExitForm = form::kExit;
inline constexpr engine::FormId kCompactTextForm = form::if_present::kCompactText;
inline constexpr engine::FormId kMemoryTimingForm = form::kMemoryTiming;

// The live page of the board's form set with that form id, or null.
engine::PageRecord* FindPageByFormId(engine::FormId form);
bool IsBoardForm(const engine::PageRecord& page, engine::FormId form);

// The page of kRootForm, or engine::kMainPage without one.
engine::PageId RootPageIndex();
bool IsTopLevelPage(const engine::PageRecord& page);
// False for the root and the internal form, and for pages that are only opened on request.
bool IsShownPage(const engine::PageRecord& page);
// The pages that have a tab, in order.
std::vector<Ref<engine::PageRecord>> TabPages();

// The page and its ancestors, the top-level one first.
std::vector<const engine::PageRecord*> PathToPage(const engine::PageRecord& page);
Text PageTitle(const engine::PageRecord& page);
// The titles of the page and its ancestors, the top-level one first, each followed by a backslash but the last.
Text PagePathText(const engine::PageRecord& page);

// Empty when the control has none.
Text PromptText(const engine::ControlRecord& control);
Text HelpText(const engine::ControlRecord& control);

}  // namespace frontend
