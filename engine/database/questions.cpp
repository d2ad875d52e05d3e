#include "engine/database/questions.h"

#include "engine/database/conditions.h"
#include "engine/hii/strings.h"
#include "strings/common.h"

namespace engine {
namespace {

using ifr::Op;

enum class Limit : size_t { kMinimum = 0, kMaximum = 1, kStep = 2 };

uint64_t ReadNumber(Opcode opcode, size_t offset, size_t width) {
  const auto number = opcode.As<uint64_t>(offset);
  return width < sizeof(number) ? number & ((uint64_t{1} << (8 * width)) - 1) : number;
}

uint64_t GetLimit(Opcode opcode, Limit limit) {
  const auto choose = [limit](uint64_t minimum, uint64_t maximum) {
    return limit == Limit::kMinimum ? minimum : limit == Limit::kMaximum ? maximum : 0;
  };
  switch (opcode.op()) {
    case Op::kNumeric: {
      const size_t width = GetQuestionWidth(opcode);
      return ReadNumber(opcode, sizeof(ifr::Numeric) + static_cast<size_t>(limit) * width, width);
    }
    case Op::kPassword:
      return choose(opcode.As<ifr::Password>().min_size, opcode.As<ifr::Password>().max_size);
    case Op::kString:
      return choose(opcode.As<ifr::String>().min_size, opcode.As<ifr::String>().max_size);
    default:
      return 0;
  }
}

// An option with a buffer is an ordered list's default, not one of its elements.
bool IsChoice(Opcode opcode) {
  return opcode.op() == Op::kOneOfOption && opcode.As<ifr::OneOfOption>().type != ifr::Type::kBuffer;
}

size_t OptionWidth(Opcode option) {
  const ifr::Type type = option.As<ifr::OneOfOption>().type;
  return type <= ifr::Type::kUint64 ? SizeOfIfrType(type) : 1;
}

std::vector<Option> CollectOptions(const ControlRecord& control) {
  std::vector<Option> options;
  for (const Opcode option : control.opcode.descendants()) {
    if (!IsChoice(option) || IsOptionSuppressed(control, option)) continue;
    const uint64_t value = ReadNumber(option, sizeof(ifr::OneOfOption), OptionWidth(option));
    options.push_back({option.As<ifr::OneOfOption>().text, value});
  }
  return options;
}

}  // namespace

StringId GetQuestionPromptId(Opcode opcode) {
  return IsQuestion(opcode.op()) || opcode.op() == Op::kResetButton ? opcode.As<ifr::Statement>().prompt : 0;
}

StringId GetQuestionHelpId(Opcode opcode) {
  const bool has_help = IsQuestion(opcode.op()) || opcode.op() == Op::kResetButton || opcode.op() == Op::kText;
  return has_help ? opcode.As<ifr::Statement>().help : 0;
}

StringId GetTitleId(Opcode opcode) {
  switch (opcode.op()) {
    case Op::kForm:
      return opcode.As<ifr::Form>().title;
    case Op::kSubtitle:
      return opcode.As<ifr::Statement>().prompt;
    case Op::kFormSet:
      return opcode.As<ifr::FormSet>().title;
    default:
      return 0;
  }
}

uint64_t GetQuestionMinimum(Opcode opcode) { return GetLimit(opcode, Limit::kMinimum); }
uint64_t GetQuestionMaximum(Opcode opcode) { return GetLimit(opcode, Limit::kMaximum); }
uint64_t GetQuestionStep(Opcode opcode) { return GetLimit(opcode, Limit::kStep); }

size_t GetQuestionWidth(Opcode opcode) {
  switch (opcode.op()) {
    case Op::kOneOf:
    case Op::kNumeric:
      return size_t{1} << (opcode.As<ifr::Numeric>().flags & ifr::Numeric::kSizeMask);
    case Op::kCheckbox:
      return 1;
    case Op::kPassword:
    case Op::kString:
      return GetQuestionMaximum(opcode) * sizeof(char16_t);
    case Op::kDate:
      return ifr::kDateSize;
    case Op::kTime:
      return ifr::kTimeSize;
    default:
      return 0;
  }
}

// A name/value value is a variable of its own, and the field holds its name instead.
size_t GetQuestionOffset(Opcode question, const VariableRecord& store) {
  return store.name_value_store ? 0 : question.As<ifr::Question>().store_info;
}

size_t GetStorageWidth(const ControlRecord& control) {
  if (control.opcode.op() != Op::kOrderedList) return GetQuestionWidth(control.opcode);
  return GetOrderedListElement(control) * control.opcode.As<ifr::OrderedList>().max_containers;
}

ifr::ClockStorage GetClockStorage(Opcode opcode) {
  if (opcode.op() != Op::kDate && opcode.op() != Op::kTime) return ifr::ClockStorage::kVariable;
  return static_cast<ifr::ClockStorage>(opcode.As<ifr::DateOrTime>().flags & ifr::DateOrTime::kStorageMask);
}

OptionList GetOptionList(const ControlRecord& control) {
  if (control.choices) return {control.hii_handle, *control.choices};
  if (control.opcode.op() == Op::kCheckbox) return {EngineHiiHandle(), {{str::kDisabled, 0}, {str::kEnabled, 1}}};
  return {control.hii_handle, CollectOptions(control)};
}

// Suppressed options count too: the layout of a variable cannot depend on what is on show.
size_t GetOrderedListElement(const ControlRecord& control) {
  for (const Opcode option : control.opcode.descendants()) {
    if (IsChoice(option)) return OptionWidth(option);
  }
  return 1;
}

std::optional<uint16_t> GetSuppressIfValue(Opcode opcode) {
  Opcode condition = opcode.parent();
  while (condition && condition.op() != Op::kSuppressIf) condition = condition.parent();
  const Opcode comparison = condition.FindDescendant(Op::kEqIdVal);
  if (!comparison) return std::nullopt;
  return uint16_t{comparison.As<ifr::EqId>().operand};
}

bool IsPolledAction(Opcode opcode) {
  return opcode.op() == Op::kAction && GetSuppressIfValue(opcode) == kPolledActionKey;
}

size_t SizeOfIfrType(ifr::Type type) {
  switch (type) {
    case ifr::Type::kUint8:
    case ifr::Type::kUint16:
    case ifr::Type::kUint32:
    case ifr::Type::kUint64:
      return size_t{1} << static_cast<size_t>(type);
    case ifr::Type::kBoolean:
      return 1;
    case ifr::Type::kTime:
      return ifr::kTimeSize;
    case ifr::Type::kDate:
      return ifr::kDateSize;
    case ifr::Type::kString:
      return sizeof(StringId);
    case ifr::Type::kRef:
      return sizeof(ifr::ReferenceValue);
    default:
      return 0;
  }
}

}  // namespace engine
