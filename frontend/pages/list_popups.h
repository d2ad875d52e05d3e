// The short lists that the bars of the advanced and the easy mode open. A pick takes effect at once.
#pragma once

#include "frontend/tree/ui_node.h"

namespace frontend {

// These two open under `button`.
void OpenLanguagePopup(const UiNode& button);
void OpenLightingPopup(const UiNode& button);

// F4: the lighting popup, under the lighting button of the mode on show.
void OnLightingKey();
// Names a lighting button of a mode's bar, so that F4 finds it.
Weak<UiNode>& NoteLightingButton();

// Boots the entry that is picked, and comes back to setup if that returns.
void ShowBootMenu();

}  // namespace frontend
