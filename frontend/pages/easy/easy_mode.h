// The easy mode: one dashboard with the state of the machine and the few choices that most users make. The tuning
// preset and the boot order that are chosen there reach the variable cache only when the page is left or saved from.
#pragma once

#include "frontend/tree/ui_node.h"

namespace frontend {

// Once in a run, after the hardware monitor has started. The dashboard itself is built when it is first entered, or at
// the next BuildPendingEasyPage, so that the first frame of setup need not wait for it.
void BuildEasyMode();
void BuildPendingEasyPage();
// Null until the dashboard is built.
UiNode* EasyRoot();

void EnterEasyMode();
// For the advanced mode.
void LeaveEasyMode();
void OnModeToggleKey();

// These two do nothing unless the dashboard is the current page. The first is for before a save, the second for after
// the cache was given other values; the defaults have no memory profile.
void CommitEasyModeChoices();
void ReloadEasyModeChoices(bool defaults_loaded);

}  // namespace frontend
