/*
 * Finds a variable store in the opcodes of a form package and works out which byte ranges of it
 * the questions use, and with which defaults. FindStorage cuts the package into opcodes, picks the
 * first store with the GUID and name, and lets FieldsOf walk the opcodes again for that store's
 * id. The walk leans on order: an option or default belongs to the question last seen before it.
 * Opcodes are views into the package, while the returned fields own their defaults.
 */
#include "tests/sim/form_storage.h"

#include <algorithm>
#include <map>

#include "platform/uefi/hii.h"

namespace sim {
namespace {

// Read here byte by byte, not with the product's declarations, so that a mistake in those cannot cancel itself out.
enum class Code : uint8_t {
  kOneOf = 0x05,
  kCheckbox = 0x06,
  kNumeric = 0x07,
  kPassword = 0x08,
  kOneOfOption = 0x09,
  kDate = 0x1A,
  kTime = 0x1B,
  kString = 0x1C,
  kOrderedList = 0x23,
  kVarStore = 0x24,
  kVarStoreEfi = 0x26,
  kDefault = 0x5B,
};

// The top bit of the length byte is no part of the length: 0x8E means 14 bytes.
constexpr uint8_t kLengthMask = 0x7F;
constexpr uint8_t kSizeMask = 0x03;
constexpr uint8_t kCheckedByDefault = 0x01;
constexpr uint8_t kOptionIsDefault = 0x10;
constexpr uint8_t kLastNumberType = 4;

// Offsets in an opcode.
constexpr size_t kQuestionStore = 8;
constexpr size_t kQuestionOffset = 10;
constexpr size_t kQuestionBody = 13;
constexpr size_t kOptionFlags = 4;
constexpr size_t kOptionType = 5;
constexpr size_t kOptionValue = 6;
constexpr size_t kDefaultId = 2;
constexpr size_t kDefaultType = 4;
constexpr size_t kDefaultValue = 5;

// Reads as zeros past its end.
struct Opcode {
  // The offset is clamped and the rest filled with zeros: two bytes at offset 5 of a 6-byte opcode
  // are its last byte and a zero.
  Bytes Slice(size_t offset, size_t size) const {
    const ByteSpan tail = bytes.subspan(std::min(offset, bytes.size()));
    Bytes slice(tail.begin(), tail.end());
    slice.resize(size);
    return slice;
  }

  template <class T>
  T At(size_t offset) const {
    return Load<T>(Slice(offset, sizeof(T)).data());
  }

  // The terminator is compared too, so a longer name that starts with this one does not match.
  bool Names(size_t offset, TextView name) const {
    return Slice(offset, name.size() + 1) == TerminatedBytes(Utf8(name));
  }

  ByteSpan bytes;
};

std::vector<Opcode> OpcodesOf(ByteSpan package) {
  std::vector<Opcode> opcodes;
  for (ByteSpan rest = package.subspan(sizeof(uefi::PackageHeader)); rest.size() >= 2;) {
    const size_t length = std::to_integer<size_t>(rest[1]) & kLengthMask;
    // A length of 0 would stall the walk, 1 would split a header, and one beyond the rest would
    // run past the package. The opcodes before it are kept.
    if (length < 2 || length > rest.size()) break;
    opcodes.push_back({rest.first(length)});
    rest = rest.subspan(length);
  }
  return opcodes;
}

// 0 for what is no question with storage. An ordered list gives its count, since its options give its element size.
size_t QuestionWidth(const Opcode& opcode) {
  switch (opcode.At<Code>(0)) {
    case Code::kOneOf:
    case Code::kNumeric:
      return size_t{1} << (opcode.At<uint8_t>(kQuestionBody) & kSizeMask);
    case Code::kCheckbox:
      return 1;
    case Code::kPassword:
      return opcode.At<uint16_t>(kQuestionBody + 2) * sizeof(char16_t);
    case Code::kString:
      return opcode.At<uint8_t>(kQuestionBody + 1) * sizeof(char16_t);
    case Code::kOrderedList:
      return opcode.At<uint8_t>(kQuestionBody);
    case Code::kDate:
      return 4;
    case Code::kTime:
      return 3;
    default:
      return 0;
  }
}

// Takes in an opcode that follows `question`.
void Refine(FormStorage::Field& field, const Opcode& question, const Opcode& opcode) {
  const Code code = opcode.At<Code>(0);
  if (code == Code::kOneOfOption && question.At<Code>(0) == Code::kOrderedList) {
    // Computed from the question's count each time, not from field.width, so further options do
    // not widen it again: 6 elements of type 1 give 6 << 1 = 12 bytes.
    field.width = QuestionWidth(question) << (opcode.At<uint8_t>(kOptionType) & kSizeMask);
  } else if (code == Code::kOneOfOption && (opcode.At<uint8_t>(kOptionFlags) & kOptionIsDefault)) {
    field.default_value = opcode.Slice(kOptionValue, field.width);
  } else if (code == Code::kDefault && opcode.At<uint16_t>(kDefaultId) == 0 &&
             opcode.At<uint8_t>(kDefaultType) <= kLastNumberType) {
    field.default_value = opcode.Slice(kDefaultValue, field.width);
  }
}

std::vector<FormStorage::Field> FieldsOf(const std::vector<Opcode>& opcodes, uefi::VarStoreId store) {
  std::map<size_t, FormStorage::Field> by_offset;
  FormStorage::Field* field = nullptr;
  Opcode question;
  for (const Opcode& opcode : opcodes) {
    const size_t width = QuestionWidth(opcode);
    if (width == 0) {
      if (field) Refine(*field, question, opcode);
      continue;
    }
    question = opcode;
    const size_t offset = opcode.At<uint16_t>(kQuestionOffset);
    // For another store's question the field becomes null, so that its options and defaults are
    // not credited to the question before. A later question at the same offset replaces the
    // earlier one together with its default. Map nodes stay in place, which keeps the pointer
    // valid while others are inserted.
    field = opcode.At<uefi::VarStoreId>(kQuestionStore) == store ? &(by_offset[offset] = {offset, width, {}}) : nullptr;
    if (field && opcode.At<Code>(0) == Code::kCheckbox) {
      field->default_value = MakeBytes({opcode.At<uint8_t>(kQuestionBody) & kCheckedByDefault});
    }
  }
  std::vector<FormStorage::Field> fields;
  for (const auto& [offset, each] : by_offset) fields.push_back(each);
  return fields;
}

}  // namespace

std::optional<FormStorage> FindStorage(ByteSpan form_package, const Guid& guid, TextView name) {
  const std::vector<Opcode> opcodes = OpcodesOf(form_package);
  for (const Opcode& opcode : opcodes) {
    // After the two bytes of header: GUID, id, size and name.
    if (opcode.At<Code>(0) == Code::kVarStore && opcode.At<Guid>(2) == guid && opcode.Names(22, name)) {
      return FormStorage{std::nullopt, FieldsOf(opcodes, opcode.At<uefi::VarStoreId>(18))};
    }
    // Here: id, GUID, attributes, size and name.
    if (opcode.At<Code>(0) == Code::kVarStoreEfi && opcode.At<Guid>(4) == guid && opcode.Names(26, name)) {
      return FormStorage{opcode.At<uint32_t>(20), FieldsOf(opcodes, opcode.At<uefi::VarStoreId>(2))};
    }
  }
  return std::nullopt;
}

}  // namespace sim
