// Connects the platform's drivers to the machine's devices.
#pragma once

namespace board {

// Afterwards the screen and the keyboards, USB and PS/2, are the consoles, and the drives have their file systems. The
// drivers in the cards' option ROMs have run. Network cards are slow to start, and are connected only when the network
// stack is switched on in setup.
void ConnectDevices();

}  // namespace board
