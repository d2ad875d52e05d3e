// Asks at POST for the password of every locked drive, as the storage driver announces them.
#pragma once

namespace boot {

// A handler of kHookConsoleReady that answers false: its prompts come from a notification.
bool RegisterDrivePasswordNotify();

}  // namespace boot
