// The form browser protocol, through which drivers show their forms and reach the values that are not yet saved.
#pragma once

#include <optional>
#include <vector>

#include "platform/uefi/form_browser.h"

namespace engine {

uefi::FormBrowser2Protocol* FormBrowser2Interface();
// Uninstalls the first form browser that there is.
void RemoveFormBrowser();

struct SendFormRequest {
  std::vector<uefi::HiiHandle> handles;  // Each has forms.
  std::optional<Guid> form_set;
};

// What the running SendForm was asked to show, or null.
const SendFormRequest* ActiveSendForm();

}  // namespace engine
