#include "engine/hii/form_browser.h"

#include <algorithm>

#include "engine/boot_manager.h"
#include "engine/database/database.h"
#include "engine/database/page_requests.h"
#include "engine/front_end.h"
#include "engine/hii/callbacks.h"
#include "engine/hii/config_strings.h"
#include "engine/hii/title_strings.h"
#include "engine/setup_flags.h"
#include "engine/variables/cache.h"
#include "platform/base/lifetime.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/event.h"
#include "platform/uefi/post_screen_service.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/simple_text_input.h"

namespace engine {
namespace {

// The last text given for a storage, and what it was made from.
struct RetrievedData {
  VariableIndex index;
  HiiHandle handle;
  Bytes value;
  Text body;
};

struct Sweep {
  int depth = 0;
  std::optional<RetrievedData> last;
};

struct BrowserState {
  // The SendForm that runs setup, and the one that a form callback made while setup runs. A SendForm that a boot has
  // left running is not this boot's.
  const SendFormRequest* active = nullptr;
  const SendFormRequest* nested = nullptr;
  Sweep sweep;
};

BrowserState& Browser() { return StateOf<Lifetime::kBoot, BrowserState>(); }

void RefuseNestedSendForm() {
  auto* service = uefi::LocateProtocol<uefi::PostScreenService>();
  if (service == nullptr) return;
  uint8_t answer = 0;
  Discard(service->PostMessageBox(u"SendForm Unsupported",
                                  u"SendForm Not suppored Nestedly or from Valid Setup Context!",
                                  uefi::MessageBoxType::kOk, &answer));
}

Status ShowForms(std::span<const HiiHandle> handles, const Guid* form_set) {
  AttachedBootManager().EnsurePostScreen();
  SendFormRequest request;
  if (form_set != nullptr) request.form_set = *form_set;
  for (const HiiHandle handle : handles) {
    if (GetFormPackage(handle)) request.handles.push_back(handle);
  }
  if (request.handles.empty()) return Status::kNotFound;
  const ScopedValue<const SendFormRequest*> active(Browser().active, &request);

  if (VariableCache().empty()) {
    FreeVariableSnapshot();
    TRY(LoadVariableCache());
  }
  const uefi::ScopedTpl level(uefi::Tpl::kApplication);
  FormatTitleStrings();
  if (auto* input = uefi::System().con_in) Discard(input->Reset(input, false));
  return AttachedBootManager().EnterSetupForDriver();
}

// The first form of the first form set, or the form asked for.
PageRecord* FindFirstNestedPage(const SendFormRequest& request, FormId form) {
  for (const HiiHandle handle : request.handles) {
    for (const auto& page : PageList()) {
      if (page->hii_handle != handle || !page->IsLive()) continue;
      if (request.form_set && page->form_set.guid != *request.form_set) continue;
      if (form == 0 || page->form_id == form) return page.get();
    }
  }
  return nullptr;
}

// A driver's callback may show a form of its own, such as a file picker, and wait for the answer: its form sets become
// pages of the running setup until it ends, and then go again.
Result<uefi::BrowserActionRequest> ShowFormsInSetup(std::span<const HiiHandle> handles, const Guid* form_set,
                                                    FormId form) {
  SendFormRequest request;
  if (form_set != nullptr) request.form_set = *form_set;
  for (const HiiHandle handle : handles) {
    if (FindFormSet(handle) != nullptr && FindFormSet(handle)->parsed) continue;  // Setup shows it already.
    if (GetFormPackage(handle)) request.handles.push_back(handle);
  }
  const ScopedValue<const SendFormRequest*> nested(Browser().nested, &request);
  for (const HiiHandle handle : request.handles) AddNestedFormSetPages(handle);
  const auto remove_pages = ScopeExit([&] {
    for (const HiiHandle handle : request.handles) RemoveNestedFormSetPages(handle);
  });
  SendFormRequest shown = request;
  shown.handles.assign(handles.begin(), handles.end());
  PageRecord* page = FindFirstNestedPage(shown, form);
  if (page == nullptr) return Status::kNotFound;
  return AttachedFrontEnd().ShowNestedForms(page->id);
}

Status EFIAPI SendForm(uefi::FormBrowser2Protocol*, const HiiHandle* handles, size_t handle_count, const Guid* form_set,
                       FormId form, const uefi::ScreenDescriptor*, uefi::BrowserActionRequest* request) {
  if (request != nullptr) *request = uefi::BrowserActionRequest::kNone;
  const bool has_handles = handles != nullptr && handle_count != 0;
  // Setup can show a driver's forms over its own only for the callback that asks, and only one at a time.
  const bool in_setup = AttachedBootManager().IsSetupActive() || Browser().active != nullptr;
  if (in_setup && (!Flags().form_callback_active || Browser().nested != nullptr)) {
    RefuseNestedSendForm();
    return Status::kUnsupported;
  }
  if (in_setup) {
    if (!has_handles) return Status::kInvalidParameter;
    const Result<uefi::BrowserActionRequest> answer = ShowFormsInSetup({handles, handle_count}, form_set, form);
    if (answer.status() == Status::kUnsupported) RefuseNestedSendForm();
    if (answer && request != nullptr) *request = *answer;
    return answer.status();
  }
  const Status status = has_handles ? ShowForms({handles, handle_count}, form_set) : Status::kInvalidParameter;
  DropPackageNotifications();
  FreeVariableSnapshot();
  return status;
}

// Several instances of a driver have storages of one name: the caller means its own.
Result<const VariableRecord*> FindStorage(const Guid& guid, const char16_t* name) {
  const HandleContext* caller = HandleContext::Current();
  const VariableRecord* found = nullptr;
  for (const VariableRecord& record : VariableList()) {
    if (record.guid != guid || record.efi_store || record.name_value_store || record.private_storage) continue;
    if (name == nullptr || record.name != name) continue;
    if (caller != nullptr && record.hii_handle == caller->handle) return &record;
    if (found == nullptr || record.hii_handle != nullptr) found = &record;
  }
  if (found == nullptr) return Status::kNotFound;
  return found;
}

// A driver that names no storage means that of the form set open: its question's own, or, when the question keeps
// its value nowhere (an action, say), the form set's buffer storage. The values of such questions are ours alone.
const VariableRecord* StorageOfRunningCallback() {
  const HandleContext* caller = HandleContext::Current();
  if (caller == nullptr) return nullptr;
  const VariableRecord* own = GetVariableRecord(caller->variable);
  if (own != nullptr && !own->private_storage) return own;
  for (const VariableRecord& record : VariableList()) {
    const bool is_buffer = !record.efi_store && !record.name_value_store && !record.private_storage;
    if (record.hii_handle == caller->handle && is_buffer && !IsPlainVariable(record)) return &record;
  }
  return nullptr;
}

Result<Text> RetrieveBody(const VariableRecord& record, Bytes value) {
  const Text header = TRY(BuildConfigHeader(record));
  Text request = header;
  AppendOffsetWidth(request, 0, record.size);
  value.resize(record.size);
  const Text configuration = TRY(BlockToConfig(request, value));
  return configuration.substr(std::min(configuration.size(), header.size() + 1));
}

Result<Text> RetrieveBodyInSweep(const VariableRecord& record, Bytes value) {
  std::optional<RetrievedData>& last = Browser().sweep.last;
  if (last && last->index == record.index && last->handle == record.hii_handle && last->value == value) {
    return last->body;
  }
  last.reset();
  Text body = TRY(RetrieveBody(record, value));
  last = RetrievedData{record.index, record.hii_handle, std::move(value), body};
  return body;
}

Status Retrieve(const VariableRecord& record, Bytes value, size_t& size, char16_t* data) {
  const Text body = TRY(Browser().sweep.depth > 0 ? RetrieveBodyInSweep(record, std::move(value))
                                                  : RetrieveBody(record, std::move(value)));

  const size_t room = std::exchange(size, (body.size() + 1) * sizeof(char16_t));
  if (room < size) return Status::kBufferTooSmall;
  CopyTerminated({data, body.size() + 1}, body);
  return Status::kSuccess;
}

Status Store(const VariableRecord& record, Bytes value, TextView configuration) {
  value.resize(std::max(value.size(), MinimumCachedSize(record)));
  TRY(ApplyConfigBlocks(configuration, value));
  if (record.index == kLegacyDevOrderVariable && !AttachedBootManager().CurrentLegacyGroup()) return Status::kSuccess;
  return SetVariableSlice(record.index, 0, value);
}

Status EFIAPI BrowserCallback(uefi::FormBrowser2Protocol*, size_t* size, char16_t* data, bool retrieve,
                              const Guid* guid, const char16_t* name) {
  if (!Flags().form_callback_active && !Flags().loading_defaults) return Status::kUnsupported;
  if (size == nullptr || (*size != 0 && data == nullptr)) return Status::kInvalidParameter;
  const VariableRecord* record = guid ? TRY(FindStorage(*guid, name)) : StorageOfRunningCallback();
  if (record == nullptr) return Status::kSuccess;
  if (record->efi_store) return Status::kInvalidParameter;
  Bytes value = CopyCachedVariable(record->index);
  if (value.empty()) return Status::kSuccess;
  if (record->name_value_store) return Status::kUnsupported;
  return retrieve ? Retrieve(*record, std::move(value), *size, data)
                  : Store(*record, std::move(value), TextOrEmpty(data));
}

constinit uefi::FormBrowser2Protocol form_browser{SendForm, BrowserCallback};

}  // namespace

uefi::FormBrowser2Protocol* FormBrowser2Interface() { return &form_browser; }

BrowserDataSweep::BrowserDataSweep() { ++Browser().sweep.depth; }

BrowserDataSweep::~BrowserDataSweep() {
  if (--Browser().sweep.depth == 0) Browser().sweep.last.reset();
}

void RemoveFormBrowser() {
  const auto handles = uefi::LocateHandles<uefi::FormBrowser2Protocol>();
  if (handles.empty()) return;
  Discard(uefi::UninstallProtocol(handles.front(), *uefi::HandleProtocol<uefi::FormBrowser2Protocol>(handles.front())));
}

const SendFormRequest* ActiveSendForm() { return Browser().active; }

const SendFormRequest* NestedSendForm() { return Browser().nested; }

bool IsNestedFormSet(HiiHandle handle) {
  const SendFormRequest* nested = Browser().nested;
  return nested != nullptr && std::ranges::count(nested->handles, handle) != 0;
}

}  // namespace engine
