// The user's favourite settings, kept in "MyFav" as the keys of their controls. The list is read at the first entry of
// a boot, changes in memory, and is written when the settings are saved. A few favourites are offered to start with,
// until the user deletes them all.
#pragma once

#include <vector>

#include "frontend/controls/control_ref.h"

namespace frontend {

// At setup entry, in this order. The first does nothing once "Delete All" was chosen, or "MyFav" exists.
void AddDefaultFavourites();
void LoadFavourites();

const std::vector<ControlKey>& Favourites();
// Of those favourites whose controls the forms have now, in the list's order. A favourite whose control has gone stays
// in the list.
std::vector<Ref<engine::ControlRecord>> FavouriteControls();

// False when it is a favourite already.
bool AddFavourite(ControlKey favourite);
// False when it was none.
bool RemoveFavourite(ControlKey favourite);
// These two take effect at once, for every later boot, even without a save.
void DeleteAllFavourites();
void RecoverDefaultFavourites();

// Set by every change, and by loading; the favourites page clears it when it has shown the change.
bool& FavouritesChanged();

// With the other settings.
Status SaveFavourites();

}  // namespace frontend
