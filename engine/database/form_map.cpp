#include "engine/database/form_map.h"

#include <algorithm>
#include <numeric>

namespace engine {
namespace {

std::optional<PageId> ReusePageSlot(std::vector<PageSlot>& slots, FormId form) {
  const auto slot = std::ranges::find(slots, form, &PageSlot::form);
  if (slot == slots.end()) return std::nullopt;
  const PageId page = slot->page;
  slots.erase(slot);
  return page;
}

// A form whose parents lead round in a circle becomes a child of the first form.
void CutParentCycles(std::vector<size_t>& parents) {
  std::vector<bool> reaches_top(parents.size());
  for (size_t start = 0; start < parents.size(); ++start) {
    size_t form = start;
    for (size_t steps = 0; form < parents.size() && !reaches_top[form]; form = parents[form]) {
      if (++steps > parents.size()) {
        parents[start] = 0;
        break;
      }
    }
    reaches_top[start] = true;
  }
}

}  // namespace

Result<FormMap> FormMap::BuildFormMap(Opcode form_set, size_t next_page, std::span<const PageSlot> vacated) {
  FormMap map;
  map.CollectForms(form_set);
  auto& forms = map.forms_;

  std::vector<PageSlot> slots(vacated.begin(), vacated.end());
  for (Form& form : forms) {
    if (next_page >= kNoPage) return Status::kOutOfResources;
    const auto reused = ReusePageSlot(slots, form.id);
    form.page = reused ? *reused : static_cast<PageId>(next_page++);
  }

  map.by_id_.resize(forms.size());
  std::iota(map.by_id_.begin(), map.by_id_.end(), 0);
  std::ranges::stable_sort(map.by_id_, {}, [&](size_t index) { return forms[index].id; });

  std::vector<size_t> parents = map.FindParents();
  CutParentCycles(parents);
  for (size_t i = 0; i < forms.size(); ++i) {
    if (parents[i] != kNoForm) forms[i].parent = forms[parents[i]].page;
  }
  return map;
}

PageId FormMap::FormIdToPageId(FormId form) const {
  const size_t index = IndexOf(form);
  return index == kNoForm ? kMainPage : forms_[index].page;
}

void FormMap::CollectForms(Opcode scope) {
  for (const Opcode opcode : scope.children()) {
    if (IsForm(opcode.op())) {
      forms_.push_back({opcode, opcode.As<ifr::Form>().id, kMainPage, kMainPage});
    } else if (IsCondition(opcode.op()) || opcode.op() == ifr::Op::kGuid) {
      CollectForms(opcode);
    }
  }
}

size_t FormMap::IndexOf(FormId form) const {
  const auto found = std::ranges::lower_bound(by_id_, form, {}, [this](size_t index) { return forms_[index].id; });
  return found != by_id_.end() && forms_[*found].id == form ? *found : kNoForm;
}

// A form's parent is the last other form that refers to it. The first form has none.
std::vector<size_t> FormMap::FindParents() const {
  std::vector<size_t> parents(forms_.size(), kNoForm);
  for (size_t source = 0; source < forms_.size(); ++source) {
    for (const Opcode opcode : forms_[source].opcode.descendants()) {
      if (opcode.op() != ifr::Op::kRef) continue;
      const size_t target = IndexOf(opcode.As<ifr::Reference>().form);
      if (target != kNoForm && target != 0 && target != source) parents[target] = source;
    }
  }
  return parents;
}

}  // namespace engine
