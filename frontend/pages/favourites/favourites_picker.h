// The page on which the user picks favourites: a tree of every page's settings beside the list of favourites. Enter
// adds the setting of a tree's entry; Delete removes a favourite, and F4 goes to its page.
#pragma once

namespace frontend {

// F3, and the button of the advanced mode's bar. Both only over the advanced mode.
void OnFavouritesKey();
void OnFavouritesButton();

}  // namespace frontend
