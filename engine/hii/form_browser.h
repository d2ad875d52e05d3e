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
// What a driver asked to show with SendForm from inside a form callback while setup runs, or null. Its form sets are
// pages of the running setup for as long as it lasts, listed nowhere.
const SendFormRequest* NestedSendForm();
bool IsNestedFormSet(uefi::HiiHandle handle);

// While one lives, the text that BrowserCallback gives a driver for a storage is kept, and given again for as long as
// the storage's bytes are the same: a driver that asks at each of its questions in a sweep of callbacks then costs one
// conversion, not one for each question.
class [[nodiscard]] BrowserDataSweep {
 public:
  BrowserDataSweep();
  BrowserDataSweep(const BrowserDataSweep&) = delete;
  BrowserDataSweep& operator=(const BrowserDataSweep&) = delete;
  ~BrowserDataSweep();
};

}  // namespace engine
