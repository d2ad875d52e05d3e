#include "engine/database/question_scope.h"

#include <algorithm>

#include "engine/database/ifr_value.h"
#include "engine/database/questions.h"
#include "engine/hii/strings.h"

namespace engine {
namespace {

using ifr::Op;

constexpr Guid kVendorCheckboxGuid = "7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid;
constexpr uint16_t kStandardDefaultId = 0;
constexpr uint16_t kManufacturingDefaultId = 0x20;

bool IsGuidOpcode(Opcode opcode, const Guid& guid) {
  return opcode.op() == Op::kGuid && opcode.As<Guid>(offsetof(ifr::GuidOpcode, guid)) == guid;
}

uint8_t RefreshPeriod(unsigned seconds) {
  return static_cast<uint8_t>(std::min<unsigned>(seconds * ControlRecord::kRefreshPeriodsPerSecond, UINT8_MAX));
}

// The value that begins at `offset` of `opcode`, in the form in which a variable holds it.
Bytes CopyIfrValue(const ControlRecord& control, ifr::Type type, Opcode opcode, size_t offset) {
  if (type == ifr::Type::kString) {
    const Text text = GetHiiString(control.hii_handle, opcode.As<StringId>(offset)).value_or(Text());
    return Copy(TextBytes(text));
  }
  Bytes value = Copy(opcode.BytesFrom(offset));
  if (type != ifr::Type::kBuffer) value.resize(SizeOfIfrType(type));
  return value;
}

// A default that is given as an expression counts only when that is a lone constant.
std::optional<Bytes> ConstantDefault(const ControlRecord& control, Opcode default_opcode) {
  const Opcode expression = default_opcode.FindDescendant(Op::kValue);
  const Opcode first = expression.next();
  const auto constant = ConstantOf(first);
  if (!constant || expression.scope_size() != 2 + (first.opens_scope() ? 1 : 0)) return std::nullopt;
  return CopyIfrValue(control, constant->type, first, sizeof(ifr::Header));
}

class DefaultsReader {
 public:
  explicit DefaultsReader(ControlRecord& control) : control_(control) {}

  void ReadCheckbox() {
    const uint8_t flags = control_.opcode.As<ifr::Checkbox>().flags;
    Take({std::byte{1}}, flags & ifr::Checkbox::kStandardDefault, flags & ifr::Checkbox::kManufacturingDefault);
  }

  void ReadOption(Opcode opcode) {
    const auto option = opcode.As<ifr::OneOfOption>();
    const bool standard = option.flags & ifr::OneOfOption::kStandardDefault;
    const bool manufacturing = option.flags & ifr::OneOfOption::kManufacturingDefault;
    // One element is no default for a whole list.
    if (control_.type == ControlType::kOrderedList && option.type != ifr::Type::kBuffer) return;
    if (standard || manufacturing) {
      Take(CopyIfrValue(control_, option.type, opcode, sizeof(option)), standard, manufacturing);
    }
  }

  void ReadDefault(Opcode opcode) {
    const auto header = opcode.As<ifr::Default>();
    const auto value = header.type == ifr::Type::kOther ? ConstantDefault(control_, opcode)
                                                        : CopyIfrValue(control_, header.type, opcode, sizeof(header));
    if (!value || (opcode.opens_scope() && header.type > ifr::Type::kBuffer)) control_.default_by_expression = true;
    control_.default_list.push_back({header.id, value.value_or(Bytes())});
    if (!value) return;
    Take(*value, header.id == kStandardDefaultId, header.id == kManufacturingDefaultId);
    value_size_ = value->size();
  }

  // A default covers the question's bytes, no fewer and none of its neighbour's.
  void Finish() {
    if (!value_size_) return;
    const size_t storage = GetStorageWidth(control_);
    const size_t width = storage != 0 ? storage : *value_size_;
    control_.standard_default.resize(width);
    control_.manufacturing_default.resize(width);
  }

 private:
  void Take(const Bytes& value, bool standard, bool manufacturing) {
    if (standard) control_.standard_default = value;
    if (manufacturing) control_.manufacturing_default = value;
    if (standard || manufacturing) value_size_ = value.size();
  }

  ControlRecord& control_;
  std::optional<size_t> value_size_;  // Set once the question has any default.
};

}  // namespace

void ParseQuestionScope(ControlRecord& control) {
  const Opcode question = control.opcode;
  const auto header = question.As<ifr::Question>();
  control.question_id = header.id;
  control.read_only |= (header.flags & ifr::Question::kReadOnly) != 0;
  control.has_callback = header.flags & ifr::Question::kCallback;
  control.reset_required = header.flags & ifr::Question::kResetRequired;
  control.device_path = question.FindDescendant(Op::kVarStoreDevice).Operand<StringId>();

  if (IsPolledAction(question)) control.refresh_period = 1;
  if (GetClockStorage(question) == ifr::ClockStorage::kRealTimeClock) control.refresh_period = RefreshPeriod(1);

  DefaultsReader defaults(control);
  if (question.op() == Op::kCheckbox) defaults.ReadCheckbox();
  for (const Opcode opcode : question.descendants()) {
    switch (opcode.op()) {
      case Op::kOneOfOption:
        defaults.ReadOption(opcode);
        break;
      case Op::kDefault:
        defaults.ReadDefault(opcode);
        break;
      case Op::kLocked:
        control.read_only = true;
        break;
      case Op::kRefresh:
        control.refresh_period = RefreshPeriod(opcode.Operand<uint8_t>());
        break;
      default:
        break;
    }
  }
  defaults.Finish();
}

ControlType GetCheckboxType(Opcode checkbox) {
  for (const Opcode opcode : checkbox.descendants()) {
    if (IsGuidOpcode(opcode, kVendorCheckboxGuid)) return ControlType::kVendorCheckbox;
  }
  return ControlType::kCheckbox;
}

bool IsBitField(Opcode question) {
  for (Opcode scope = question.parent(); scope; scope = scope.parent()) {
    if (IsGuidOpcode(scope, ifr::kBitFieldStorageGuid)) return true;
  }
  return false;
}

}  // namespace engine
