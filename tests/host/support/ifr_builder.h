// Writes IFR in C++, opcode by opcode, so that a test can show its form beside what it expects, broken forms included.
#pragma once

#include <initializer_list>

#include "platform/base/byte_writer.h"
#include "platform/uefi/ifr.h"

namespace support::ifr {

using uefi::ifr::Op;
using uefi::ifr::Type;
using Body = std::initializer_list<Bytes>;

inline constexpr Guid kFormSetGuid = "0A0B0C0D-1111-4222-8333-444455556666"_guid;
inline constexpr Guid kStoreGuid = "1A1B1C1D-1111-4222-8333-444455556666"_guid;
inline constexpr uint16_t kFormSetTitle = 2;
inline constexpr uint16_t kStore = 1;
inline constexpr uint8_t kCallback = uefi::ifr::Question::kCallback;

// An opcode without a scope. Each field is a plain value or Bytes.
template <class... Fields>
Bytes Code(Op op, const Fields&... fields) {
  ByteWriter out;
  out.Write(uefi::ifr::Header{op, 0});
  [[maybe_unused]] const auto write = [&]<class T>(const T& field) {
    if constexpr (std::is_same_v<T, Bytes>) {
      out.Append(field);
    } else {
      out.Write(field);
    }
  };
  (write(fields), ...);
  out.Patch(1, static_cast<uint8_t>(out.size()));
  return out.Finish();
}

Bytes All(Body parts);
// Gives `opcode` a scope, unless `body` is empty.
Bytes Scope(Bytes opcode, Body body);

Bytes FormSet(Body body, const Guid& guid = kFormSetGuid, const Guid& form_class = uefi::ifr::kPlatformSetupClassGuid);
Bytes Form(uint16_t id, Body body);
Bytes VarStore(uint16_t id, std::string_view name, uint16_t size, const Guid& guid = kStoreGuid);
Bytes EfiVarStore(uint16_t id, std::string_view name, uint16_t size, const Guid& guid = kStoreGuid);

// A question's prompt is its id.
struct Place {
  uint16_t id;
  uint16_t offset = 0;
  uint8_t flags = 0;
  uint16_t store = kStore;
};
Bytes Question(Op op, const Place& place, const Bytes& rest, Body body = {});
Bytes Checkbox(const Place& place, uint8_t default_flags = 0, Body body = {});
// Of one byte, from 0 to 255.
Bytes Numeric(const Place& place, Body body = {});
Bytes OneOf(const Place& place, Body body);
Bytes String(const Place& place, uint8_t length, Body body = {});
Bytes Password(const Place& place, uint16_t length);
Bytes OrderedList(const Place& place, uint8_t length, Body body);
Bytes Goto(uint16_t id, uint16_t form, const Bytes& rest = {});

template <class T>
Bytes Choice(uint16_t text, T value, uint8_t flags = 0) {
  return Code(Op::kOneOfOption, text, flags, sizeof(T) == 1 ? Type::kUint8 : Type::kUint16, value);
}
template <class T>
Bytes Default(Type type, const T& value, uint16_t id = 0) {
  return Code(Op::kDefault, id, type, value);
}

// The first opcodes of `body` are the expression.
inline Bytes If(Op condition, Body body) { return Scope(Code(condition), body); }
inline Bytes Check(Op check, uint16_t message, Body expression) { return Scope(Code(check, message), expression); }
inline Bytes Equals(uint16_t question, uint16_t value) { return Code(Op::kEqIdVal, question, value); }
inline Bytes Number(uint64_t value) { return Code(Op::kUint64, value); }

}  // namespace support::ifr
