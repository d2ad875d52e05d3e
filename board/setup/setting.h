// The types in which the form compiler describes the board's variables and settings; their values are in the generated
// "forms/board.h". Any of the board's drivers may read a setting:
//
//   if (board_forms::kNetworkStack.Read().value_or(0) != 0) ...
#pragma once

#include <span>

#include "platform/uefi/hii.h"
#include "platform/uefi/variable.h"

namespace board {

struct SetupVariable {
  Result<Bytes> Read() const { return uefi::GetVariableAlloc(name, guid); }
  Status Write(ByteSpan value) const { return uefi::SetVariable(name, guid, attributes, value); }

  const char16_t* name;
  Guid guid;
  uint32_t attributes;
  size_t size;
};

// A question and the bytes that hold its answer.
struct Setting {
  // As last saved: what the user has changed in a running setup is not seen here.
  Result<uint64_t> Read() const {
    const Bytes stored = TRY(variable->Read());
    uint64_t value = 0;
    CopyInto(MutableBytesOf(value), TRY(Slice(stored, offset, size)));
    return value;
  }

  // For a setting whose 0 means "Auto": `automatic` then, and also when it cannot be read.
  uint32_t ValueOr(uint32_t automatic) const {
    const uint64_t value = Read().value_or(0);
    return value != 0 ? static_cast<uint32_t>(value) : automatic;
  }

  uefi::QuestionId question;
  const SetupVariable* variable;
  size_t offset;
  size_t size;
};

// A variable that has to exist before anyone reads a setting.
struct SeededVariable {
  const SetupVariable* variable;
  std::span<const char> defaults;
};

// A variable that setup reaches through the driver's Config Access.
struct RoutedVariable {
  const SetupVariable* variable;
  bool writable;
};

}  // namespace board
