#include "engine/database/page_requests.h"

#include <algorithm>

#include "engine/database/form_parser.h"
#include "engine/database/references.h"
#include "engine/database/variable_stores.h"
#include "engine/front_end.h"
#include "engine/hii/protocols.h"
#include "engine/hii/refresh_events.h"
#include "engine/hii/strings.h"
#include "engine/variables/defaults.h"
#include "platform/base/lifetime.h"
#include "platform/base/log.h"
#include "platform/uefi/event.h"
#include "platform/uefi/variable.h"

namespace engine {
namespace {

using uefi::PackageNotifyType;

constexpr Guid kDynamicPageCountGuid = "B63BF800-F267-4F55-9217-E97FB3B69846"_guid;

struct PageRequest {
  HiiHandle handle;
  bool is_new;
  bool is_removed;
  Ref<FormsPackage> package;
};

// While a build watches the form packages.
struct PageRequestQueue {
  PageRequestQueue() = default;
  PageRequestQueue(const PageRequestQueue&) = delete;
  PageRequestQueue& operator=(const PageRequestQueue&) = delete;
  ~PageRequestQueue() {
    if (const auto hii = LocateHiiProtocols()) {
      for (const uefi::Handle registration : registrations) {
        Discard(hii->database->UnregisterPackageNotify(hii->database, registration));
      }
    }
  }

  std::vector<PageRequest> requests;
  volatile bool pending = false;  // The main loop looks at this alone.
  std::vector<uefi::Handle> registrations;
  // The places of the pages of a form set that SendForm showed, for when it is shown again.
  using Vacated = std::pair<HiiHandle, std::vector<PageSlot>>;
  std::vector<Vacated> vacated;
};

PageRequestQueue& Queue() { return StateOf<Lifetime::kBuild, PageRequestQueue>(); }

// What a form set leaves behind, for the moment until it is known whether it comes back.
struct Removal {
  std::vector<PageSlot> slots;
  std::optional<FormId> shown_form;
};

Status EFIAPI OnFormPackageNotify(uefi::PackageType, const Guid*, const uefi::PackageHeader*, HiiHandle handle,
                                  PackageNotifyType type) {
  const bool is_removed = type == PackageNotifyType::kRemove;
  PageRequest request{handle, type == PackageNotifyType::kNew, is_removed,
                      is_removed ? nullptr : GetFormPackage(handle)};
  const uefi::ScopedTpl level(std::max(uefi::CurrentTpl(), uefi::Tpl::kNotify));
  PageRequestQueue& queue = Queue();
  queue.requests.push_back(std::move(request));
  queue.pending = true;
  return Status::kSuccess;
}

// Notifications may interrupt the main loop.
std::vector<PageRequest> TakePackageRequests() {
  const uefi::ScopedTpl level(std::max(uefi::CurrentTpl(), uefi::Tpl::kNotify));
  PageRequestQueue& queue = Queue();
  queue.pending = false;
  return std::exchange(queue.requests, {});
}

// Only the last request of a package list matters; but one that was new stays new through its updates.
std::vector<PageRequest> PrunePackageRequests(std::vector<PageRequest> requests) {
  std::vector<PageRequest> pruned;
  for (PageRequest& request : requests) {
    const auto earlier = std::ranges::find(pruned, request.handle, &PageRequest::handle);
    if (earlier == pruned.end()) {
      pruned.push_back(std::move(request));
      continue;
    }
    earlier->package = std::move(request.package);
    earlier->is_new = earlier->is_new || request.is_new;
    earlier->is_removed = request.is_removed;
  }
  return pruned;
}

Removal RemoveFormSetPages(FormSetEntry& form_set) {
  Removal removal;
  CloseRefreshEvents(form_set.hii_handle);
  for (const auto& page : PageList()) {
    if (page->hii_handle != form_set.hii_handle) continue;
    AttachedFrontEnd().OnPageRemoved(*page);
    if (page->id == CurrentPageIndex()) removal.shown_form = page->form_id;
    removal.slots.push_back({page->form_id, page->id});
    page->Detach();
  }
  form_set.package = nullptr;
  form_set.parsed = false;
  return removal;
}

void RebuildFormSetPages(FormSetEntry& form_set, Ref<FormsPackage> package, std::span<const PageSlot> vacated) {
  form_set.package = std::move(package);
  ReadFormSetClass(form_set);
  if (const Status status = ParseFormSet(form_set, vacated); IsError(status)) {
    Log("Skipping form set %g: %r", form_set.id.guid, status);
  }
  GrowVariableCaches(form_set.hii_handle);
}

// Tells the front end, once the database is whole again.
void ApplyPendingPageChanges(HiiHandle form_set, std::optional<FormId> shown_form) {
  LinkPages();
  PublishDynamicPageCount();
  FrontEnd& front_end = AttachedFrontEnd();
  front_end.RebindItemTree();
  PageId page_to_show = DriverFormsParentPage();
  for (const auto& page : PageList()) {
    if (page->hii_handle != form_set) continue;
    front_end.BuildPageContent(page->id);
    if (page->form_id == shown_form) page_to_show = page->id;
  }
  if (shown_form) front_end.GoToPage(page_to_show);
}

void AddFormSetPages(HiiHandle handle, Ref<FormsPackage> package) {
  FormSetEntry& form_set = Database().form_sets.emplace_back();
  form_set.hii_handle = handle;
  RebuildFormSetPages(form_set, std::move(package), {});
  ApplyPendingPageChanges(handle, std::nullopt);
}

void ApplyPageRequest(PageRequest request) {
  if (!request.is_removed && !request.package) request.package = GetFormPackage(request.handle);
  FormSetEntry* form_set = FindFormSet(request.handle);
  if (form_set == nullptr) {
    if (request.is_new && request.package) AddFormSetPages(request.handle, std::move(request.package));
    return;
  }
  const Removal removal = RemoveFormSetPages(*form_set);
  // A new package list may have been given the handle of one that is gone.
  if (request.is_new || !request.package) ReleaseVariables(*form_set);
  if (request.package) RebuildFormSetPages(*form_set, std::move(request.package), removal.slots);
  ApplyPendingPageChanges(request.handle, removal.shown_form);
}

}  // namespace

Status RegisterPackageNotifications() {
  auto* database = TRY(LocateHiiProtocols()).database;
  for (const auto type : {PackageNotifyType::kNew, PackageNotifyType::kRemove, PackageNotifyType::kAdd}) {
    uefi::Handle registration = nullptr;
    TRY(database->RegisterPackageNotify(database, uefi::PackageType::kForms, nullptr, OnFormPackageNotify, type,
                                        &registration));
    Queue().registrations.push_back(registration);
  }
  // Setup reads strings by the hundred while it runs.
  WatchStringPackages();
  return Status::kSuccess;
}

void DropPackageNotifications() { TakePackageRequests(); }

void AddNestedFormSetPages(HiiHandle handle) {
  Ref<FormsPackage> package = GetFormPackage(handle);
  if (!package) return;
  FormSetEntry* form_set = FindFormSet(handle);
  if (form_set == nullptr) return AddFormSetPages(handle, std::move(package));
  std::vector<PageSlot> vacated;
  auto& all_vacated = Queue().vacated;
  if (const auto kept = std::ranges::find(all_vacated, handle, &PageRequestQueue::Vacated::first);
      kept != all_vacated.end()) {
    vacated = std::move(kept->second);
    all_vacated.erase(kept);
  }
  RebuildFormSetPages(*form_set, std::move(package), vacated);
  ApplyPendingPageChanges(handle, std::nullopt);
}

void RemoveNestedFormSetPages(HiiHandle handle) {
  FormSetEntry* form_set = FindFormSet(handle);
  if (form_set == nullptr) return;
  // Its pages' places are kept for the next time.
  Queue().vacated.emplace_back(handle, RemoveFormSetPages(*form_set).slots);
  ReleaseVariables(*form_set);
  ApplyPendingPageChanges(handle, std::nullopt);
}

void ApplyPageRequests() {
  if (Queue().pending) {
    for (PageRequest& request : PrunePackageRequests(TakePackageRequests())) ApplyPageRequest(std::move(request));
  }
  ApplyRefreshEvents();
}

void PublishDynamicPageCount() {
  const uint64_t count = DriverPages().size();
  Discard(uefi::SetVariable(u"DynamicPageCount", kDynamicPageCountGuid, uefi::kVolatilePrivate, BytesOf(count)));
  // A cache that is yet to be loaded reads the count with the rest; loading it for this would read every store.
  if (!VariableCache().empty()) RefreshVariableCacheEntry(kDynamicPageCountVariable);
}

}  // namespace engine
