// What the board does when setup is entered, when it saves, and before it resets the machine.
#pragma once

namespace boot {

void NotifyBeforeSetupPlatform();
void CountSetupSaves();
void ClearCmosBank2Bit1();

}  // namespace boot
