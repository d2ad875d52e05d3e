#include "engine/database/records.h"

#include <algorithm>

namespace engine {

void PageRecord::AppendControlRecord(Ref<ControlRecord> control) {
  control->page = id;
  controls_.push_back(std::move(control));
  questions_by_id_.clear();
}

void PageRecord::Detach() {
  hii_handle = nullptr;
  for (const auto& control : controls_) control->hii_handle = nullptr;
}

// Every condition looks a question up, so a long page must not be searched from end to end each time.
ControlRecord* PageRecord::FindQuestion(QuestionId question) const {
  const auto id_of = [](const ControlRecord* control) { return control->question_id; };
  if (questions_by_id_.empty()) {
    for (const auto& control : controls_) {
      if (IsQuestion(control->opcode.op())) questions_by_id_.push_back(control.get());
    }
    std::ranges::stable_sort(questions_by_id_, {}, id_of);
  }
  const auto found = std::ranges::lower_bound(questions_by_id_, question, {}, id_of);
  return found != questions_by_id_.end() && id_of(*found) == question ? *found : nullptr;
}

}  // namespace engine
