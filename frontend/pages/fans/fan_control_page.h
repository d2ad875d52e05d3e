// The fan control page: the user picks one of the fans, a mode for it, the kind of control for a chassis fan, and in
// manual mode the curve itself. Every change takes effect at once, in the fan controller and in the cached "ZeFan";
// it reaches the variable store with the other settings when setup saves.
#pragma once

#include <vector>

#include "frontend/tree/page_items.h"

namespace frontend {

// Builds the page anew from the fans' profiles, and shows it over the current page.
void OpenFanControlPage();

// F6, which only counts over the root of either mode.
void OnFanPageKey();

// For the frames of both modes: it opens the page, and says what the page is for while the pointer rests on it.
PageItemDesc FanControlButton(TextSource text, LayoutRef layout);

// Null while the page is closed.
UiNode* FanControlPage();

// For a graph of a fan's curve, here and on the dashboard: the duties up its left edge and the temperatures along its
// foot, at every quarter. `plot` is where 0 °C and full duty meet, in the coordinates of the graph's parent.
std::vector<PageItemDesc> CurveScales(gui::Position plot, int width, int height);

}  // namespace frontend
