// The value that a widget shows, and its conversions to and from text.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/text.h"
#include "platform/uefi/types.h"

namespace gui {

// How a widget is to read its value.
enum class ValueKind : uint8_t {
  kNone = 0,
  kUint8 = 101,
  kUint16 = 102,
  kUint32 = 103,
  kUint64 = 104,
  kText = 105,
  kOneOf = 106,  // The index of the chosen option.
  kCheckbox = 107,
  kDate = 108,
  kTime = 109,
  kInt8 = 110,
  kInt16 = 111,
  kInt32 = 112,
  kInt64 = 113,
  kPassword = 114,
  kFixedText = 115,  // Shown, never typed.
  kHoursMinutes = 116,
  kBadge = 117,  // The text of a text box.
  kOrder = 202,
};

enum class NumberDisplay : uint8_t { kSignedDecimal = 0, kUnsignedDecimal = 16, kHexadecimal = 32 };

constexpr bool IsSigned(ValueKind kind) { return kind >= ValueKind::kInt8 && kind <= ValueKind::kInt64; }
constexpr bool IsInteger(ValueKind kind) {
  return IsSigned(kind) || (kind >= ValueKind::kUint8 && kind <= ValueKind::kUint64);
}

// The kind of an integer that is `width` bytes wide; kNone unless that is 1, 2, 4 or 8.
ValueKind IntegerKind(size_t width, bool is_signed);

// How far some work has come.
struct Progress {
  bool operator==(const Progress&) const = default;

  uint32_t done = 0;
  uint32_t total = 0;
};

// The ids of a drag list's items, first to last.
using ItemOrder = std::vector<uint16_t>;

class Value {
 public:
  Value() = default;
  Value(std::integral auto number) : content_(static_cast<uint64_t>(number)) {}
  Value(Text text) : content_(std::move(text)) {}
  Value(TextView text) : Value(Text(text)) {}
  Value(const char16_t* text) : Value(Text(text)) {}
  Value(const uefi::Time& time) : content_(time) {}
  Value(Progress progress) : content_(progress) {}
  Value(ItemOrder order) : content_(std::move(order)) {}

  // A number or a text as a variable stores it. A text ends with the bytes if it has no terminator.
  static Value FromStorage(ValueKind kind, ByteSpan stored);
  // The way back: exactly `width` bytes, cut or filled with zeros.
  Bytes ToStorage(size_t width) const;

  bool operator==(const Value&) const = default;
  // Zeroes a text that was a secret. Other values stay as they are.
  void Wipe();
  bool empty() const { return std::holds_alternative<std::monostate>(content_); }

  // Each gives 0, an empty text or null for a value of another sort.
  uint64_t number() const;
  TextView text() const;
  const uefi::Time* time() const { return std::get_if<uefi::Time>(&content_); }
  const Progress* progress() const { return std::get_if<Progress>(&content_); }
  const ItemOrder* order() const { return std::get_if<ItemOrder>(&content_); }

 private:
  std::variant<std::monostate, uint64_t, Text, uefi::Time, Progress, ItemOrder> content_;
};

// The low bytes of `number` that an integer of this kind has, sign-extended if it is signed; 0 for other kinds.
uint64_t ReadIntegerValue(uint64_t number, ValueKind kind);

// What a character counts as a digit of this display, if it is one.
std::optional<unsigned> DigitValue(char16_t character, NumberDisplay display);

// Dates read month/day/year. A kind that has no text gives an empty one.
Text ValueToText(const Value& value, ValueKind kind, NumberDisplay display = NumberDisplay::kSignedDecimal);

// Empty if the kind is not typed in, or the text is no number of 64 bits. A decimal number ends at the first
// character that is no digit.
Value TextToValue(TextView text, ValueKind kind, NumberDisplay display);

// The characters needed to type the number, a minus sign included; none for 0.
size_t CountValueDigits(uint64_t number, ValueKind kind, NumberDisplay display);

}  // namespace gui
