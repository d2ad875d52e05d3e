// The boot manager's side of the boot menu that F8 opens. The front end shows it; its entries are in boot order.
#pragma once

#include <vector>

#include "platform/base/text.h"

namespace boot {

// Asks for the setup password if it is due, and reloads the variable cache.
Status BuildBootPopupList();

// The names of the entries.
const std::vector<Text>& BootPopupList();

uint16_t& BootPopupChoice();

// Boots the chosen entry and then every other one that is not disabled, unless the user has chosen setup.
void BootFromPopup();

}  // namespace boot
