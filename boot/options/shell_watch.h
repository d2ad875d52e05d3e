// A shell expects a clean text console with a cursor, which a boot loader does not get. So while an image runs we watch
// for the protocols that a shell installs.
#pragma once

namespace boot {

void RegisterShellNotifications();
void CloseShellNotifications();

}  // namespace boot
