#include "engine/database/prebuilt_pages.h"

#include <algorithm>

#include "engine/database/form_parser.h"
#include "engine/database/main_page.h"
#include "engine/database/question_scope.h"
#include "engine/database/variable_stores.h"
#include "engine/hii/refresh_events.h"
#include "platform/base/log.h"

namespace engine {
namespace {

bool HasForm(Opcode scope, FormId form) {
  for (const Opcode opcode : scope.children()) {
    if (IsForm(opcode.op()) ? opcode.As<ifr::Form>().id == form : HasForm(opcode, form)) return true;
  }
  return false;
}

Opcode FindOpcode(const PrebuiltControl& control, const FormsPackage& package) {
  const Opcode opcode = package.OpcodeAt(control.opcode_offset);
  const ControlType type = control.fields.type;
  if (type != ControlType::kInconsistentIf && type != ControlType::kNoSubmitIf) return opcode;
  const auto check = type == ControlType::kNoSubmitIf ? ifr::Op::kNoSubmitIf : ifr::Op::kInconsistentIf;
  return opcode.op() == check ? opcode : opcode.FindDescendant(check);
}

// The length is what tells; a package of the same length whose opcodes have moved gives itself away too.
bool HasChanged(const FormSetEntry& form_set) {
  const SetupDataBlob& blob = Database().blob;
  const FormsPackage& package = *form_set.package;
  const auto other_length = [&](const PrebuiltFormSet& prebuilt) {
    return prebuilt.id == form_set.id && prebuilt.package_length != package.length();
  };
  const auto is_lost = [&](const PrebuiltControl& control) {
    return control.opcode_offset != 0 && !FindOpcode(control, package);
  };
  const auto has_lost_control = [&](const PrebuiltPage& page) {
    return page.fields.form_set == form_set.id && std::ranges::any_of(page.controls, is_lost);
  };
  return std::ranges::any_of(blob.form_sets, other_length) ||
         std::ranges::any_of(std::span(blob.pages).subspan(1), has_lost_control);
}

void AdoptControls(const PrebuiltPage& prebuilt, FormSetEntry& form_set, PageRecord& page) {
  VariableStores stores(form_set);
  for (const PrebuiltControl& source : prebuilt.controls) {
    auto control = MakeRef<ControlRecord>(source.fields);
    control->hii_handle = form_set.hii_handle;
    control->package = form_set.package;
    control->opcode = FindOpcode(source, *form_set.package);
    if (IsQuestion(control->opcode.op())) {
      if (IsBitField(control->opcode) || !stores.KeepPrebuiltVariable(page.form_id, *control)) continue;
      if (control->opcode.op() == ifr::Op::kCheckbox) control->type = GetCheckboxType(control->opcode);
      Discard(CreateRefreshEvent(control));
    }
    page.AppendControlRecord(std::move(control));
  }
}

// Pages move when those of a changed form set make way for however many it has now.
void RenumberPages(const std::vector<PageRecord*>& adopted) {
  const auto& prebuilt = Database().blob.pages;
  const auto renumber = [&](PageId id) -> PageId {
    if (id >= prebuilt.size()) return id == kNoPage ? kNoPage : kMainPage;
    const PageFields& was = prebuilt[id].fields;
    const PageRecord* page = adopted[id] ? adopted[id] : FindPageByGuidAndForm(was.form_set.guid, was.form_id);
    return page ? page->id : kMainPage;
  };
  for (PageRecord* page : adopted) {
    if (page == nullptr) continue;
    page->parent = renumber(page->parent);
    // The main page's own entries were made with the new numbers.
    const size_t count = page->id == kMainPage ? prebuilt.front().controls.size() : page->controls().size();
    for (const auto& control : std::span(page->controls()).first(count)) {
      control->destination = renumber(control->destination);
    }
  }
}

}  // namespace

FormSetEntry* FindFormSetOfPage(const PageFields& page) {
  for (FormSetEntry& form_set : Database().form_sets) {
    if (form_set.package && form_set.id == page.form_set && HasForm(form_set.package->form_set(), page.form_id)) {
      return &form_set;
    }
  }
  return nullptr;
}

void AdoptPrebuiltPages() {
  SetupDatabase& database = Database();
  std::vector<const FormSetEntry*> changed;
  for (const FormSetEntry& form_set : database.form_sets) {
    if (HasChanged(form_set)) changed.push_back(&form_set);
  }

  BuildMainPage();
  std::vector<PageRecord*> adopted{PageList().front().get()};  // By prebuilt id; null where the page was dropped.
  for (const PrebuiltPage& prebuilt : std::span(database.blob.pages).subspan(1)) {
    FormSetEntry* form_set = FindFormSetOfPage(prebuilt.fields);
    if (std::ranges::count(changed, form_set) != 0) {
      if (!form_set->parsed) {
        Log("Form set %g has changed since the build", form_set->id.guid);
        Discard(ParseFormSet(*form_set));
      }
      adopted.push_back(nullptr);
      continue;
    }
    auto page = MakeRef<PageRecord>(prebuilt.fields);
    page->id = static_cast<PageId>(database.pages.size());
    if (form_set != nullptr) {
      form_set->parsed = true;
      page->hii_handle = form_set->hii_handle;
      AdoptControls(prebuilt, *form_set, *page);
    }
    if (IsSpecialTab(*page)) AppendMainPageEntry(page->hii_handle, page->id, page->title);
    adopted.push_back(page.get());
    database.pages.push_back(std::move(page));
  }
  RenumberPages(adopted);
}

}  // namespace engine
