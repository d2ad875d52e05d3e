#include "frontend/controls/control_ref.h"

#include <utility>

#include "engine/database/database.h"

namespace frontend {
namespace {

engine::FormId FormOf(const engine::ControlRecord& control) {
  const engine::PageRecord* page = engine::GetPageRecord(control.page);
  return page ? page->form_id : 0;
}

Guid FormSetOf(const engine::ControlRecord& control) {
  const engine::PageRecord* page = engine::GetPageRecord(control.page);
  return page ? page->form_set.guid : Guid{};
}

engine::ControlRecord* FindControlInFormSet(const Guid& form_set, ControlKey key) {
  for (const Ref<engine::PageRecord>& page : engine::PageList()) {
    if (!page->IsLive() || page->form_id != key.form_id || page->form_set.guid != form_set) continue;
    for (const Ref<engine::ControlRecord>& control : page->controls()) {
      if (control->question_id == key.key && control->second_key == key.second_key) return control.get();
    }
  }
  return nullptr;
}

}  // namespace

ControlKey KeyOf(const engine::ControlRecord& control) {
  return {control.question_id, control.second_key, FormOf(control)};
}

engine::ControlRecord* FindControl(ControlKey key) { return FindControlInFormSet(engine::kBoardFormSetGuid, key); }

ControlRef::ControlRef(Ref<engine::ControlRecord> control)
    : control_(std::move(control)), form_set_(FormSetOf(*control_)), key_(KeyOf(*control_)) {}

engine::ControlRecord& ControlRef::operator*() const {
  // A record that has lost its handle belongs to a form set that was parsed again or removed.
  if (control_->hii_handle == nullptr) {
    if (engine::ControlRecord* found = FindControlInFormSet(form_set_, key_)) control_ = found;
  }
  return *control_;
}

}  // namespace frontend
