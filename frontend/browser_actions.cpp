#include "frontend/browser_actions.h"

#include <utility>

#include "engine/database/database.h"
#include "engine/hii/callbacks.h"
#include "engine/setup_flags.h"
#include "engine/variables/control_values.h"
#include "frontend/front_end.h"
#include "frontend/pages/advanced/advanced_mode.h"
#include "frontend/pages/exit/confirmations.h"
#include "frontend/tree/navigation.h"
#include "platform/base/lifetime.h"

namespace frontend {
namespace {

using uefi::BrowserActionRequest;

struct PendingAction {
  void (*run)() = nullptr;
  engine::PageId page = 0;  // The form that the callback's question is on.
};

void AfterCallback(void (*action)()) {
  if (FrontEndActive()) StateOf<Lifetime::kRun, PendingAction>() = {action, engine::CurrentPageIndex()};
}

engine::PageId CallersPage() { return StateOf<Lifetime::kRun, PendingAction>().page; }

void LeaveForm() {
  RefreshAllPageTexts();
  GoToParentPage();
}

// Not before the callback has returned: while it runs, the cache holds its question's old value.
void SubmitForm() { Discard(engine::SavePageValues(CallersPage())); }

void SubmitAndLeaveForm() {
  // A form that could not be stored stays on show, with its edits.
  if (IsOk(engine::SavePageValues(CallersPage()))) LeaveForm();
}

// At once, so that the callback's own value is not kept either.
void DiscardForm() {
  engine::Flags().no_write_back = true;
  Discard(engine::LoadPageValues(engine::CurrentPageIndex()));
}

// A form set that its callback's SendForm shows ends as a UEFI form browser ends one: on an exit, or on leaving its
// first form; its caller gets the request.
void LeaveNestedForms(BrowserActionRequest request) {
  if (IsNestedTopPage(CallersPage())) return EndNestedForms(request);
  LeaveForm();
}

bool HandleNestedFormsRequest(BrowserActionRequest request) {
  const engine::HandleContext* caller = engine::HandleContext::Current();
  if (caller == nullptr || !ShowsNestedFormSet(caller->handle)) return false;
  switch (request) {
    case BrowserActionRequest::kExit:
      AfterCallback([] { EndNestedForms(BrowserActionRequest::kExit); });
      return true;
    case BrowserActionRequest::kFormSubmitExit:
      AfterCallback([] {
        if (IsOk(engine::SavePageValues(CallersPage()))) LeaveNestedForms(BrowserActionRequest::kFormSubmitExit);
      });
      return true;
    case BrowserActionRequest::kFormDiscardExit:
      DiscardForm();
      AfterCallback([] { LeaveNestedForms(BrowserActionRequest::kFormDiscardExit); });
      return true;
    default:
      return false;
  }
}

}  // namespace

Status HandleBrowserActionRequest(BrowserActionRequest request) {
  if (HandleNestedFormsRequest(request)) return Status::kSuccess;
  switch (request) {
    case BrowserActionRequest::kReset:
      AfterCallback(ConfirmResetWithoutSaving);
      break;
    case BrowserActionRequest::kSubmit:
      AfterCallback(ConfirmSaveAndExit);
      break;
    case BrowserActionRequest::kExit:
      AfterCallback(ConfirmExitWithoutSaving);
      break;
    case BrowserActionRequest::kFormSubmitExit:
      AfterCallback(SubmitAndLeaveForm);
      break;
    case BrowserActionRequest::kFormDiscardExit:
      DiscardForm();
      AfterCallback(LeaveForm);
      break;
    case BrowserActionRequest::kFormApply:
      AfterCallback(SubmitForm);
      break;
    case BrowserActionRequest::kFormDiscard:
      DiscardForm();
      AfterCallback(RefreshAllPageTexts);
      break;
    default:
      break;
  }
  return Status::kSuccess;
}

void RunPendingBrowserAction() {
  if (const auto action = std::exchange(StateOf<Lifetime::kRun, PendingAction>().run, nullptr)) action();
}

}  // namespace frontend
