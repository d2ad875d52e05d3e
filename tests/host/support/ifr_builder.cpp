/*
 * Puts IFR together from the inside out: each function returns finished bytes, which the caller
 * nests in the body of another. Questions share one header layout and differ in the bytes that
 * follow it, and a body turns an opcode into a scope closed by an end opcode. Nothing is
 * validated, so a test can build forms that break the rules.
 */
#include "tests/host/support/ifr_builder.h"

#include "tests/sim/support.h"

namespace support::ifr {

using sim::MakeBytes;

Bytes All(Body parts) {
  ByteWriter out;
  for (const Bytes& part : parts) out.Append(part);
  return out.Finish();
}

Bytes Scope(Bytes opcode, Body body) {
  if (body.size() == 0) return opcode;
  // The length shares this byte with the scope bit, so the bit is added and the length that Code()
  // wrote stays.
  opcode[1] |= std::byte{uefi::ifr::Header::kScope};
  return All({opcode, All(body), Code(Op::kEnd)});
}

Bytes FormSet(Body body, const Guid& guid, const Guid& form_class) {
  // Wrapping the body in All() makes it a list of one part even when it is empty, so a form set
  // always gets a scope and an end opcode. Form() does the same.
  return Scope(Code(Op::kFormSet, guid, kFormSetTitle, uint16_t{0}, uint8_t{1}, form_class), {All(body)});
}

Bytes Form(uint16_t id, Body body) { return Scope(Code(Op::kForm, id, id), {All(body)}); }

Bytes VarStore(uint16_t id, std::string_view name, uint16_t size, const Guid& guid) {
  return Code(Op::kVarStore, guid, id, size, sim::TerminatedBytes(name));
}

Bytes EfiVarStore(uint16_t id, std::string_view name, uint16_t size, const Guid& guid) {
  return Code(Op::kVarStoreEfi, id, guid, uint32_t{7}, size, sim::TerminatedBytes(name));
}

Bytes Question(Op op, const Place& place, const Bytes& rest, Body body) {
  return Scope(Code(op, place.id, uint16_t{0}, place.id, place.store, place.offset, place.flags, rest), body);
}

Bytes Checkbox(const Place& place, uint8_t default_flags, Body body) {
  return Question(Op::kCheckbox, place, MakeBytes({default_flags}), body);
}

Bytes Numeric(const Place& place, Body body) {
  return Question(Op::kNumeric, place, MakeBytes({0x10, 0, 255, 1}), body);
}

Bytes OneOf(const Place& place, Body body) { return Question(Op::kOneOf, place, MakeBytes({0x10, 0, 255, 0}), body); }

Bytes String(const Place& place, uint8_t length, Body body) {
  return Question(Op::kString, place, MakeBytes({0, length, 0}), body);
}

Bytes Password(const Place& place, uint16_t length) {
  // The largest length is split by hand, low byte first: 300, or 0x012C, becomes 0x2C, 0x01.
  return Question(Op::kPassword, place, MakeBytes({0, 0, length & 0xFF, length >> 8}));
}

Bytes OrderedList(const Place& place, uint8_t length, Body body) {
  return Question(Op::kOrderedList, place, MakeBytes({length, 0}), body);
}

Bytes Goto(uint16_t id, uint16_t form, const Bytes& rest) {
  return Question(Op::kRef, {.id = id, .offset = 0xFFFF, .store = 0}, All({sim::ValueBytes(form), rest}));
}

}  // namespace support::ifr
