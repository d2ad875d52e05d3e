// Calls into pages that are not built yet. Whoever builds one makes its callers (search for "pending::Name") call the
// real function, and deletes the line here. The file goes with its last line.
#pragma once

#include <optional>
#include <vector>

#include "engine/database/records.h"
#include "frontend/front_end.h"
#include "frontend/tree/ui_node.h"
#include "platform/uefi/setup_access.h"

namespace frontend::pending {

// --- Passwords, date and time.
inline void OpenPasswordDialog(engine::ControlRecord& /*control*/) {}
inline void OpenDateTimeDialog() {}

// --- Easy mode and fans.
inline void BuildEasyMode() {}
inline void EnterEasyMode() {}
inline UiNode* EasyRoot() { return nullptr; }
inline void CommitEasyBootOrder() {}
inline void CommitEasyModeChoices() {}  // Its boot order and tuning preset, into the cache, if it is the current page.
inline void ReloadEasyModeChoices() {}  // The other way, after the cache was replaced.
inline void OnModeToggleKey() {}
inline void OnFanPageKey() {}

// --- Board information and the hardware monitor.
inline void StartHardwareMonitor() {}
inline std::optional<Text> GetBoardInfoText(uint32_t /*item*/) { return std::nullopt; }
inline std::optional<uint8_t> IsMonitoredItem(uefi::StringId /*prompt*/) { return std::nullopt; }
inline Text GetMonitorItemText(uefi::StringId /*prompt*/, uint8_t /*selector*/) { return {}; }

// --- Favourites, search and the start page.
inline void AddDefaultFavourites() {}
inline void LoadFavourites() {}
inline std::vector<Ref<engine::ControlRecord>> FavouriteControls() { return {}; }
inline void SaveFavourites() {}
inline void SaveStartOrder() {}
inline void ShowStartPage() { LeaveSetup(); }
inline void OnFavouritesKey() {}
inline void OpenSearch() {}
inline void OnBootMenuKey() {}

// --- The advanced mode's bars.
inline void OnFavouritesButton() {}
inline bool IsFaqCardOpen() { return false; }
inline void ToggleFaqCard(Weak<UiNode>& /*card*/) {}

// --- Language and lighting.
inline void OpenLanguagePopup(UiNode& /*button*/) {}
inline void OpenLightingPopup(UiNode& /*button*/) {}
inline void OnLightingKey() {}

// --- Screen capture and profiles.
inline Status LaunchUserProfile(uefi::ProfileCallback /*callback*/) { return Status::kUnsupported; }

}  // namespace frontend::pending
