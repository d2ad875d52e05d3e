// The driver, if there is one, that draws the POST popups in our place.
#pragma once

#include "platform/uefi/ui_override.h"

namespace boot {

// Null without such a driver. Each call hands it the present state again, so call it before every use.
uefi::UiOverrideProtocol* LocateUiOverride();

}  // namespace boot
