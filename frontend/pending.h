// Calls into pages that are not built yet. Whoever builds one makes its callers (search for "pending::Name") call the
// real function, and deletes the line here. The file goes with its last line.
#pragma once

#include <vector>

#include "engine/database/records.h"
#include "frontend/front_end.h"
#include "platform/uefi/setup_access.h"

namespace frontend::pending {

// --- Passwords.
inline void OpenPasswordDialog(engine::ControlRecord& /*control*/) {}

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

// --- Lighting.
inline void OnLightingKey() {}

// --- Screen capture and profiles.
inline Status LaunchUserProfile(uefi::ProfileCallback /*callback*/) { return Status::kUnsupported; }

}  // namespace frontend::pending
