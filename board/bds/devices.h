// Connects the platform's drivers to the machine's devices.
#pragma once

namespace board {

// Afterwards the screen and the USB keyboards are the consoles, and the drives have their file systems. Network cards
// are slow to start, and are connected only when the network stack is switched on in setup.
void ConnectDevices();

}  // namespace board
