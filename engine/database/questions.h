// What the IFR says about a statement or a question. An opcode that lacks the property gives 0.
#pragma once

#include <vector>

#include "engine/database/records.h"

namespace engine {

// Prefer a control's `prompt` and `help`: they cover every type, and a clone may have its own.
StringId GetQuestionPromptId(Opcode opcode);
StringId GetQuestionHelpId(Opcode opcode);
// Of a form, a form set or a subtitle.
StringId GetTitleId(Opcode opcode);

// A numeric's values, or the length of a string or a password in characters.
uint64_t GetQuestionMinimum(Opcode opcode);
uint64_t GetQuestionMaximum(Opcode opcode);
uint64_t GetQuestionStep(Opcode opcode);

// In bytes. 0 for an ordered list, whose width depends on its options.
size_t GetQuestionWidth(Opcode opcode);
// Where the question lies in `store`. A control has the answer in its `offset`.
size_t GetQuestionOffset(Opcode question, const VariableRecord& store);
// All the bytes that the control's value takes up in its variable, for an ordered list too.
size_t GetStorageWidth(const ControlRecord& control);
ifr::ClockStorage GetClockStorage(Opcode opcode);

struct OptionList {
  HiiHandle hii_handle = nullptr;  // Of the options' texts.
  std::vector<Option> options;
};

// The options that are not suppressed now. A checkbox has "Disabled" and "Enabled".
OptionList GetOptionList(const ControlRecord& control);
// The size in bytes of one element of an ordered list.
size_t GetOrderedListElement(const ControlRecord& control);

// What the innermost SUPPRESS_IF around `opcode` compares a question with.
std::optional<uint16_t> GetSuppressIfValue(Opcode opcode);
// An ACTION that is suppressed by a comparison with kPolledActionKey is its driver's clock: setup calls it back as
// often as it can, and shows what the driver changed meanwhile.
inline constexpr uint16_t kPolledActionKey = 11;
bool IsPolledAction(Opcode opcode);

// The size of a value of a type that has one, else 0.
size_t SizeOfIfrType(ifr::Type type);

}  // namespace engine
