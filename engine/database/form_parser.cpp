#include "engine/database/form_parser.h"

#include <algorithm>

#include "engine/database/main_page.h"
#include "engine/database/question_scope.h"
#include "engine/database/questions.h"
#include "engine/database/variable_stores.h"
#include "engine/hii/form_browser.h"
#include "engine/hii/refresh_events.h"

namespace engine {
namespace {

using ifr::Op;

constexpr size_t kMaxControls = 0xFFFD;

std::optional<ControlType> ControlTypeOf(Opcode opcode) {
  constexpr std::pair<Op, ControlType> kTypes[] = {
      {Op::kSubtitle, ControlType::kSubtitle},
      {Op::kText, ControlType::kText},
      {Op::kOneOf, ControlType::kOneOf},
      {Op::kNumeric, ControlType::kNumeric},
      {Op::kPassword, ControlType::kPassword},
      {Op::kLocked, ControlType::kNone},
      {Op::kAction, ControlType::kAction},
      {Op::kResetButton, ControlType::kResetButton},
      {Op::kRef, ControlType::kSubmenu},
      {Op::kNoSubmitIf, ControlType::kNoSubmitIf},
      {Op::kInconsistentIf, ControlType::kInconsistentIf},
      {Op::kRule, ControlType::kRule},
      {Op::kDate, ControlType::kDate},
      {Op::kTime, ControlType::kTime},
      {Op::kString, ControlType::kString},
      {Op::kOrderedList, ControlType::kOrderedList},
      {Op::kModalTag, ControlType::kNone},
  };
  if (opcode.op() == Op::kCheckbox) return GetCheckboxType(opcode);
  const auto* row = std::ranges::find(kTypes, opcode.op(), &std::pair<Op, ControlType>::first);
  return row != std::end(kTypes) ? std::optional(row->second) : std::nullopt;
}

bool IsVariableStore(Op op) { return op == Op::kVarStore || op == Op::kVarStoreNameValue || op == Op::kVarStoreEfi; }

bool HasValueExpressions(Opcode question) {
  return question.FindDescendant(Op::kMap) || question.FindDescendant(Op::kRead) || question.FindDescendant(Op::kWrite);
}

// Makes the controls of one form.
class FormParser {
 public:
  FormParser(const FormSetEntry& form_set, const FormMap& map, VariableStores& stores, PageRecord& page)
      : form_set_(form_set), map_(map), stores_(stores), page_(page) {}

  Status ParseFormOpcodes(Opcode scope) {
    for (const Opcode opcode : scope.children()) {
      if (IsCondition(opcode.op()) || opcode.op() == Op::kGuid) {
        TRY(ParseFormOpcodes(opcode));
      } else if (const auto type = ControlTypeOf(opcode)) {
        TRY(ParseControl(opcode, *type));
      }
    }
    return Status::kSuccess;
  }

 private:
  Status ParseControl(Opcode opcode, ControlType type) {
    if (opcode.op() == Op::kLocked) locked_ = true;
    if (opcode.op() == Op::kModalTag) page_.modal = true;

    if (IsQuestion(opcode.op())) {
      TRY(AddQuestion(MakeControl(opcode, type)));
    } else {
      page_.AppendControlRecord(MakeControl(opcode, type));
    }

    const bool holds_statements = type == ControlType::kSubtitle && opcode.scope_size() > 1;
    if (holds_statements) return ParseFormOpcodes(opcode);
    opcodes_in_scopes_ += opcode.scope_size();
    return Status::kSuccess;
  }

  Ref<ControlRecord> MakeControl(Opcode opcode, ControlType type) const {
    auto control = MakeRef<ControlRecord>();
    control->hii_handle = form_set_.hii_handle;
    control->package = form_set_.package;
    control->opcode = opcode;
    control->type = type;
    control->second_key = opcodes_in_scopes_;
    control->read_only = locked_;
    control->help = GetQuestionHelpId(opcode);
    if (control->IsPresentable()) control->prompt = opcode.As<ifr::Statement>().prompt;
    if (type == ControlType::kRule) control->question_id = opcode.Operand<uint8_t>();
    return control;
  }

  // The question, and after it a control for each of its checks.
  Status AddQuestion(const Ref<ControlRecord>& control) {
    const Opcode question = control->opcode;
    if (IsBitField(question)) return Status::kSuccess;
    ParseQuestionScope(*control);
    if (!stores_.VarStoreToVariable(page_.form_id, *control)) return Status::kSuccess;
    control->has_value_expressions = page_.standard_form_map && HasValueExpressions(question);
    if (control->type == ControlType::kSubmenu) {
      control->destination = map_.FormIdToPageId(question.As<ifr::Reference>().form);
    }
    TRY(CreateRefreshEvent(control));
    page_.AppendControlRecord(control);

    for (const Opcode opcode : question.descendants()) {
      if (IsCheck(opcode.op())) page_.AppendControlRecord(MakeControl(opcode, *ControlTypeOf(opcode)));
    }
    return Status::kSuccess;
  }

  const FormSetEntry& form_set_;
  const FormMap& map_;
  VariableStores& stores_;
  PageRecord& page_;
  bool locked_ = false;
  uint16_t opcodes_in_scopes_ = 0;
};

// A form map has a title for each of its methods: that of the standard one counts, else the first.
void ReadFormTitle(Opcode form, PageRecord& page) {
  page.title = form.As<ifr::Form>().title;
  if (form.op() != Op::kFormMap) return;
  constexpr size_t kSize = sizeof(ifr::FormMapMethod);
  for (size_t offset = sizeof(ifr::FormMap); offset + kSize <= form.length(); offset += kSize) {
    if (form.As<Guid>(offset + offsetof(ifr::FormMapMethod, method)) != ifr::kStandardFormGuid) continue;
    page.title = form.As<StringId>(offset);
    page.standard_form_map = true;
    return;
  }
}

bool HasPrebuiltPages(const Guid& form_set) {
  return std::ranges::any_of(Database().blob.pages,
                             [&](const PrebuiltPage& page) { return page.fields.form_set.guid == form_set; });
}

// In setup, another driver's form set is an entry of a list; under SendForm, the one asked for is a tab.
void PlaceTopPage(PageRecord& page, Opcode form_set) {
  const Guid& guid = page.form_set.guid;
  const bool reached_otherwise = guid == ifr::kDriverHealthFormSetGuid || guid == ifr::kUserCredentialFormSetGuid;
  page.title = GetTitleId(form_set);
  if (IsNestedFormSet(page.hii_handle)) {
    // Its callback's SendForm shows it, and nothing else leads to it.
    page.not_a_tab = true;
  } else if (const SendFormRequest* request = ActiveSendForm()) {
    page.not_a_tab = request->form_set ? guid != *request->form_set : reached_otherwise;
  } else {
    page.not_a_tab = true;
    page.driver_page = !reached_otherwise;
  }
}

Ref<PageRecord> MakePage(const FormSetEntry& form_set, const FormMap::Form& form) {
  auto page = MakeRef<PageRecord>();
  page->hii_handle = form_set.hii_handle;
  page->form_set = form_set.id;
  page->form_id = form.id;
  page->id = form.page;
  page->parent = form.parent;
  ReadFormTitle(form.opcode, *page);
  return page;
}

void AppendPageRecord(Ref<PageRecord> page) {
  auto& pages = Database().pages;
  if (page->controls().size() > kMaxControls) ReportSetupLimit(u"Reached ZUL Maximum supported Controls");
  if (page->id == pages.size()) pages.emplace_back();
  const PageId slot = page->id;
  pages[slot] = std::move(page);
}

}  // namespace

void ReadFormSetClass(FormSetEntry& form_set) {
  using Extension = ifr::GuidOpcode::Extension;
  form_set.id = {.guid = form_set.package->guid()};
  for (const Opcode opcode : form_set.package->form_set().descendants()) {
    if (opcode.op() != Op::kGuid) continue;
    const auto extension = opcode.As<ifr::GuidOpcode>();
    if (extension.extension == Extension::kClass) form_set.id.form_class = extension.value;
    if (extension.extension == Extension::kSubclass) {
      form_set.id.subclass = extension.value;
      return;
    }
  }
}

Status ParseFormSet(FormSetEntry& form_set, std::span<const PageSlot> vacated) {
  const Opcode root = form_set.package->form_set();
  // Setup lists the form sets of its own class; a driver that names a form set of another class to SendForm, such as
  // a file picker, wants it shown all the same, over setup too when it asks from one of its callbacks.
  const Guid class_guid = root.As<ifr::FormSet>().first_class;
  const bool setup_class = class_guid == ifr::kPlatformSetupClassGuid || class_guid == ifr::kDriverHealthFormSetGuid;
  if (!setup_class && ActiveSendForm() == nullptr && !IsNestedFormSet(form_set.hii_handle)) return Status::kAborted;
  const FormMap map = TRY(FormMap::BuildFormMap(root, PageList().size(), vacated));
  form_set.parsed = true;

  VariableStores stores(form_set);
  for (const Opcode opcode : root.descendants()) {
    if (IsVariableStore(opcode.op())) stores.AddVariableStore(opcode);
  }
  if (map.forms().empty()) return Status::kSuccess;

  const PageId top_page = map.forms().front().page;
  const bool foreign = !HasPrebuiltPages(form_set.id.guid);
  if (top_page == PageList().size()) AppendMainPageEntry(form_set.hii_handle, top_page);
  for (const FormMap::Form& form : map.forms()) {
    auto page = MakePage(form_set, form);
    if (foreign && page->id == top_page) PlaceTopPage(*page, root);
    // A form that nothing leads to yet must not turn up as a tab or as a second entry of the list.
    if (foreign && page->id != top_page && page->parent == kMainPage) page->parent = top_page;
    // A form that fails keeps the controls that it has by then.
    Discard(FormParser(form_set, map, stores, *page).ParseFormOpcodes(form.opcode));
    AppendPageRecord(std::move(page));
  }
  return Status::kSuccess;
}

}  // namespace engine
