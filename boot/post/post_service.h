// The PostScreenService that the driver publishes. Our own code shows its popups through this table too, because
// graphical setup puts its own operations into it while it runs.
#pragma once

#include "platform/base/text.h"
#include "platform/uefi/post_screen_service.h"

namespace boot {

uefi::PostScreenService& PostService();

// kUnsupported while setup runs.
Status ShowPostMessage(TextView text);

// A message box with "Ok" alone.
void ShowNotice(const Text& title, const Text& text);

}  // namespace boot
