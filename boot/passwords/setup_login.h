// Asks for the user password at POST and for the administrator password on entering setup. One login serves the whole
// boot, and three wrong passwords halt the machine.
#pragma once

namespace boot {

// Both answer whether they asked. The first lets the board's policy waive the check.
bool CheckUserPassword();
bool PromptPasswordAtPost();

void PromptPasswordAtSetup();

}  // namespace boot
