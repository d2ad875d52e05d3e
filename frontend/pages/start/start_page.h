// The start page, with its five large buttons: the setup itself, leaving to boot, the built-in shell, the boot order
// and the legacy boot devices. The user puts the buttons in order, and the order stays for later boots.
#pragma once

#include "frontend/tree/ui_node.h"
#include "platform/base/status.h"

namespace frontend {

// Once in a run of setup; the two pages of the boot order and the legacy devices come with it. The setup button goes
// into the modes through `enter_setup`.
void BuildStartPage(Status (*enter_setup)());
// Makes it the current page. Leaves setup when the page was not built.
void ShowStartPage();

// F8: the boot menu, from the easy mode, on boards that offer it there.
void OnBootMenuKey();

}  // namespace frontend
