// The calls that go up from the engine and the boot manager to the setup front end. The defaults describe a machine
// without one.
#pragma once

#include "engine/database/records.h"
#include "platform/uefi/hii_config_access.h"

namespace engine {

class FrontEnd {
 public:
  // Runs setup. Returns only when it ends without a reset.
  virtual Status EnterSetupUi() { return Status::kNotFound; }
  // Once a boot, before setup or the boot menu is shown: tells other drivers and asks for the password.
  virtual void PrepareSetupEntry() {}
  // While the POST screen waits for a key: does a little of what only setup needs, which no driver sees, so that
  // setup opens sooner. False once nothing is left.
  virtual bool PrepareAhead() { return false; }

  // A form callback has asked for a reset, a save, an exit or a discard.
  virtual Status HandleBrowserActionRequest(uefi::BrowserActionRequest /*request*/) { return Status::kSuccess; }
  // A form callback has called SendForm while setup runs, and the form sets it named have joined the database: shows
  // `page` as a page of setup until their callback asks to leave or the user does, then the page that was on show.
  // Returns the request that ended it; none when the user left.
  virtual Result<uefi::BrowserActionRequest> ShowNestedForms(PageId /*page*/) { return Status::kUnsupported; }

  // The rest come from ApplyPageRequests, so only between two passes of the main loop.

  // `page` is about to lose its form set; it is still intact.
  virtual void OnPageRemoved(const PageRecord& /*page*/) {}
  // A form set was parsed again: its pages keep their ids, but they and their controls are new records.
  virtual void RebindItemTree() {}
  virtual void BuildPageContent(PageId /*page*/) {}
  virtual void GoToPage(PageId /*page*/) {}
  // The owner of `control` signalled its refresh event, and the cache has the new value.
  virtual void OnControlRefreshed(const ControlRecord& /*control*/) {}

 protected:
  ~FrontEnd() = default;
};

// Null detaches.
void AttachFrontEnd(FrontEnd* front_end);
FrontEnd& AttachedFrontEnd();

}  // namespace engine
