// Starts the POST screen once the consoles exist, and switches between its two faces, the logo and the text screen.
#pragma once

#include "platform/uefi/console_control.h"

namespace boot {

// Watches for the consoles, counting those that are already there. The last one to arrive starts the POST screen.
Status RegisterConsoleNotifications();

void InitPostScreen();

// InitPostScreen for a caller that cannot wait any longer, unless the screen has started with its console control.
void EnsurePostScreen();

// These two have no effect, and answer kText, on a platform without console control.
uefi::ScreenMode GetScreenMode();
void SetScreenMode(uefi::ScreenMode mode);

// Takes the logo off the screen for the rest of the boot.
void DropLogoScreen();

// Draws the text screen: the small logo, and the messages below it. Once booting has begun it only clears the console.
void RedrawPostScreen();

}  // namespace boot
