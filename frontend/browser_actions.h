// What a form's callback may ask of setup: to save, discard, leave or reset.
#pragma once

#include "platform/uefi/hii_config_access.h"

namespace frontend {

// A form is read again at once. Writing it, questions to the user and leaving the page wait for
// RunPendingBrowserAction(), because the callback's own value is not in the cache before it has returned.
Status HandleBrowserActionRequest(uefi::BrowserActionRequest request);

// For every pass of the main loop.
void RunPendingBrowserAction();

}  // namespace frontend
