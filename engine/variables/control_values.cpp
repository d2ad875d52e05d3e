#include "engine/variables/control_values.h"

#include <algorithm>

#include "engine/boot_manager.h"
#include "engine/database/database.h"
#include "engine/database/questions.h"
#include "engine/hii/callbacks.h"
#include "engine/hii/config_strings.h"
#include "engine/startup/hooks.h"
#include "engine/variables/cache.h"

namespace engine {
namespace {

// Questions outside the two password variables whose text a board wants stored encoded, or the other way round.
struct PasswordQuestion {
  Guid form_set;
  QuestionId question;
  bool is_encoded;
};
constexpr std::array<PasswordQuestion, 0> kPasswordQuestionList{};

Result<Bytes> ReadStoredSlice(const VariableRecord& record, size_t offset, size_t width) {
  Bytes slice(width);
  if (record.memory_only) {
    TRY(GetVariableSlice(record.index, offset, slice));
    return slice;
  }
  if (!IsPlainVariable(record)) {
    if (offset + width > record.size) return Status::kBadBufferSize;
    return ReadVariableThroughConfig(record, offset, width);
  }
  const Bytes value = GetVariableByIndex(record.index);
  return value.empty() ? slice : Copy(TRY(Slice(value, offset, width)));
}

// A walk over pages that may lead to each other.
class VisitedPageList {
 public:
  bool IsPageVisited(PageId page) const { return std::ranges::count(pages_, page) != 0; }
  void MarkPageVisited(PageId page) { pages_.push_back(page); }
  // The marked pages, each once.
  std::optional<PageId> Next() { return taken_ < pages_.size() ? std::optional(pages_[taken_++]) : std::nullopt; }

 private:
  std::vector<PageId> pages_;
  size_t taken_ = 0;
};

// The controls with a value on `first` and on every page that it leads to, sorted by variable.
std::vector<Ref<ControlRecord>> CollectPageValues(PageId first) {
  std::vector<Ref<ControlRecord>> controls;
  VisitedPageList walk;
  walk.MarkPageVisited(first);
  while (const auto id = walk.Next()) {
    const PageRecord* page = GetPageRecord(*id);
    if (page == nullptr || !page->IsLive()) continue;
    for (const auto& control : page->controls()) {
      if (control->type == ControlType::kSubmenu || control->type == ControlType::kPrebuiltLink) {
        if (!walk.IsPageVisited(control->destination)) walk.MarkPageVisited(control->destination);
      } else if (GetStorageWidth(*control) != 0 && !IsConvertedVariable(control->variable)) {
        controls.push_back(control);
      }
    }
  }
  std::ranges::stable_sort(controls, {}, [](const auto& control) { return control->variable; });
  return controls;
}

// Calls `transfer` once for each variable that can be read, with its stored value and its controls.
template <class Transfer>
Status ForEachPageVariable(PageId page, Transfer transfer) {
  const auto controls = CollectPageValues(page);
  Status result = Status::kSuccess;
  for (auto first = controls.begin(); first != controls.end();) {
    const VariableIndex index = (*first)->variable;
    const auto last = std::find_if(first, controls.end(), [&](const auto& other) { return other->variable != index; });
    if (Bytes stored = GetVariableByIndex(index); !stored.empty()) {
      const Status status = transfer(VariableList()[index], stored, std::span(first, last));
      if (IsOk(result)) result = status;
    }
    first = last;
  }
  return result;
}

using Controls = std::span<const Ref<ControlRecord>>;

}  // namespace

size_t GetControlValueWidth(const ControlRecord& control) {
  switch (control.type) {
    case ControlType::kText:
      return sizeof(StringId);
    case ControlType::kOrderedList:
      return control.opcode.As<ifr::OrderedList>().max_containers;
    case ControlType::kVendorCheckbox:
      return 0;
    default:
      return GetQuestionWidth(control.opcode);
  }
}

Status RefreshControlValue(const ControlRecord& control) {
  if (GetClockStorage(control.opcode) != ifr::ClockStorage::kVariable) return Status::kSuccess;
  if (!IsQuestion(control.opcode.op()) || GetControlValueWidth(control) == 0) return Status::kUnsupported;
  const VariableRecord* record = GetVariableRecord(control.variable);
  if (record == nullptr || control.hii_handle == nullptr) return Status::kSuccess;
  const auto stored = ReadStoredSlice(*record, control.offset, GetStorageWidth(control));
  if (!stored) return Status::kSuccess;

  Bytes cached(stored->size());
  Discard(ReadCacheSlice(VariableCache(), control.variable, control.offset, cached));
  if (cached != *stored) return WriteCacheSlice(VariableCache(), control.variable, control.offset, *stored);
  if (control.has_callback) Discard(CallQuestionCallback(control, BrowserAction::kRetrieve));
  return Status::kSuccess;
}

Status SavePageValues(PageId page) {
  return ForEachPageVariable(page, [](const VariableRecord& record, Bytes& stored, Controls controls) {
    for (const auto& control : controls) {
      const auto slice = MutableSlice(stored, control->offset, GetStorageWidth(*control));
      if (slice) TRY(GetVariableSlice(record.index, control->offset, *slice));
    }
    return WriteVariableToStore(record, stored);
  });
}

Status LoadPageValues(PageId page) {
  return ForEachPageVariable(page, [](const VariableRecord& record, const Bytes& stored, Controls controls) {
    for (const auto& control : controls) {
      const auto slice = Slice(stored, control->offset, GetStorageWidth(*control));
      if (slice) TRY(WriteCacheSlice(VariableCache(), record.index, control->offset, *slice));
    }
    return Status::kSuccess;
  });
}

bool IsPasswordQuestion(const ControlRecord& control) {
  const PageRecord* page = GetPageRecord(control.page);
  for (const PasswordQuestion& row : kPasswordQuestionList) {
    if (page && row.form_set == page->form_set.guid && row.question == control.question_id) return row.is_encoded;
  }
  return control.variable == kPasswordVariable || control.variable == kDriveSecurityVariable;
}

Bytes EncodePasswordText(ByteSpan field) {
  Bytes encoded = Copy(field);
  if (ReadAt<char16_t>(field, 0).value_or(0) != 0) {
    CallHooksWithArgs(
        kHookPasswordEncode, [](MutableByteSpan text) { AttachedBootManager().DefaultPasswordEncoding(text); },
        encoded);
  }
  return encoded;
}

}  // namespace engine
