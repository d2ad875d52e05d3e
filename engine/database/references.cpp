#include "engine/database/references.h"

#include <algorithm>

#include "engine/database/database.h"
#include "engine/database/special_controls.h"
#include "engine/hii/protocols.h"
#include "engine/hii/strings.h"
#include "platform/uefi/device_path_to_text.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"

namespace engine {
namespace {

Result<Text> GetDevicePathText(HiiHandle handle) {
  const DevicePath path = TRY(GetHandleDevicePath(handle));
  auto* converter = uefi::LocateProtocol<uefi::DevicePathToTextProtocol>();
  if (converter == nullptr) return Status::kNotFound;
  const uefi::PoolPtr<char16_t> text(converter->ConvertDevicePathToText(path.raw(), false, false));
  if (!text) return Status::kOutOfResources;
  return Text(text.get());
}

// The form of that driver, in its form set of that GUID unless the GUID is all zero.
PageRecord* FindPageOfDevice(TextView path, const Guid& form_set, FormId form) {
  for (PageRecord* page : FindPagesByDevicePath(path)) {
    if (page->form_id == form && (form_set == Guid{} || page->form_set.guid == form_set)) return page;
  }
  return nullptr;
}

bool IsAtOrBelow(const PageRecord& page, PageId ancestor) {
  const PageRecord* step = &page;
  for (size_t steps = PageList().size(); step != nullptr && step->id != kMainPage && steps > 0; --steps) {
    if (step->id == ancestor) return true;
    step = GetPageRecord(step->parent);
  }
  return false;
}

// A REF without a form id leads where its default value says.
void ResolveReferenceValue(const PageRecord& page, ControlRecord& control) {
  control.destination = page.id;
  control.target_question = control.prompt;
  ifr::ReferenceValue value{};
  if (control.standard_default.size() != sizeof(value)) return;
  CopyInto(MutableBytesOf(value), control.standard_default);

  const PageRecord* target =
      value.device_path != 0 ? FindPageOfDevice(GetHiiString(control.hii_handle, value.device_path).value_or(Text()),
                                                value.form_set, value.form)
                             : FindPageByGuidAndForm(value.form_set, value.form, page.hii_handle);
  if (target == nullptr || target->FindQuestion(value.question) == nullptr) return;
  control.destination = target->id;
  control.target_question = value.question;
}

void ResolveReferenceTarget(const PageRecord& page, ControlRecord& control) {
  const size_t length = control.opcode.length();
  if (length < offsetof(ifr::Reference, target_question)) return ResolveReferenceValue(page, control);
  if (length < offsetof(ifr::Reference, form_set)) return;

  const auto reference = control.opcode.As<ifr::Reference>();
  const Guid form_set = reference.form_set;
  control.target_question = reference.target_question;
  const Text path =
      length >= sizeof(reference) ? GetHiiString(control.hii_handle, reference.device_path).value_or(Text()) : Text();
  // Two instances of a driver share the GUID: the form set meant is the reference's own, unless a device says.
  PageRecord* target = !path.empty()        ? FindPageOfDevice(path, form_set, reference.form)
                       : form_set != Guid{} ? FindPageByGuidAndForm(form_set, reference.form, page.hii_handle)
                                            : nullptr;
  // A link back up must not turn the parents into a circle.
  if (target != nullptr && !IsAtOrBelow(page, target->id)) target->parent = page.id;

  if (length >= sizeof(reference)) {
    control.destination = target ? target->id : page.id;
    return;
  }
  // A reference within the form set has been given its own instance's page.
  const PageRecord* own = GetPageRecord(control.destination);
  if (target == nullptr && own != nullptr && own->hii_handle == page.hii_handle) return;
  if (target == nullptr) target = FindPageByGuidAndForm(page.form_set.guid, reference.form, page.hii_handle);
  if (target != nullptr) control.destination = target->id;
}

bool ListsDriverPages(const Ref<ControlRecord>& control) {
  if (control->type != ControlType::kSubmenu) return false;
  const auto condition = FindConditionQuestion(*control);
  return condition && condition->record->kind == SpecialKind::kDriverPages;
}

void PlaceDriverPages() {
  const auto holder = std::ranges::find_if(PageList(), [](const Ref<PageRecord>& page) {
    return page->IsLive() && std::ranges::any_of(page->controls(), ListsDriverPages);
  });
  const PageId parent = holder != PageList().end() ? (*holder)->id : kMainPage;
  Database().driver_forms_parent_page = parent;
  for (const auto& page : DriverPages()) {
    if (page->parent == kMainPage && !IsAtOrBelow(*PageList()[parent], page->id)) page->parent = parent;
  }
}

}  // namespace

void LinkPages() {
  PlaceDriverPages();
  for (const auto& page : PageList()) {
    if (!page->IsLive()) continue;
    for (const auto& control : page->controls()) {
      if (control->opcode.op() == ifr::Op::kRef) ResolveReferenceTarget(*page, *control);
    }
  }
}

std::vector<PageRecord*> FindPagesByDevicePath(TextView path) {
  std::vector<PageRecord*> pages;
  for (const FormSetEntry& form_set : Database().form_sets) {
    const auto text = GetDevicePathText(form_set.hii_handle);
    if (!text || *text != path) continue;
    for (const auto& page : PageList()) {
      if (page->hii_handle == form_set.hii_handle) pages.push_back(page.get());
    }
  }
  return pages;
}

}  // namespace engine
