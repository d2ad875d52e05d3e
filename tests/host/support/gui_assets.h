// Gives a simulated machine the fonts and pictures that the flash image has.
#pragma once

namespace support {

// Puts the files into the machine's flash, starts the board's image service and loads the font table.
void InstallGuiAssets();

}  // namespace support
