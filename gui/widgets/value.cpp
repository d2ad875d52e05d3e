#include "gui/widgets/value.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/base/format.h"
#include "platform/base/hex.h"
#include "platform/base/number_text.h"

namespace gui {
namespace {

constexpr size_t kIntegerKinds = 4;  // Of 1, 2, 4 and 8 bytes, numbered in a row.

size_t IntegerWidth(ValueKind kind) {
  const ValueKind first = IsSigned(kind) ? ValueKind::kInt8 : ValueKind::kUint8;
  return size_t{1} << (static_cast<int>(kind) - static_cast<int>(first));
}

bool IsText(ValueKind kind) {
  return kind == ValueKind::kText || kind == ValueKind::kPassword || kind == ValueKind::kFixedText ||
         kind == ValueKind::kBadge;
}

Text IntToDecimalText(uint64_t number) {
  return static_cast<int64_t>(number) < 0 ? u'-' + ValueToString(-number, 10) : ValueToString(number, 10);
}

Text IntegerValueToText(uint64_t number, ValueKind kind, NumberDisplay display) {
  number = ReadIntegerValue(number, kind);
  switch (display) {
    case NumberDisplay::kSignedDecimal:
      return IntToDecimalText(number);
    case NumberDisplay::kUnsignedDecimal:
      return IsSigned(kind) ? IntToDecimalText(number) : ValueToString(number, 10);
    case NumberDisplay::kHexadecimal:
      return UpperCaseAscii(ValueToString(number, 16));
  }
  return {};
}

Text TimeValueToText(const uefi::Time& time, ValueKind kind) {
  switch (kind) {
    case ValueKind::kDate:
      return Format(u"%02d/%02d/%04d", time.month, time.day, time.year);
    case ValueKind::kTime:
      return Format(u"%02d:%02d:%02d", time.hour, time.minute, time.second);
    case ValueKind::kHoursMinutes:
      return Format(u"%02d:%02d", time.hour, time.minute);
    default:
      return {};
  }
}

// False if the number no longer fits.
bool AppendDigit(uint64_t& number, unsigned digit, unsigned base) {
  return !__builtin_mul_overflow(number, base, &number) && !__builtin_add_overflow(number, digit, &number);
}

Value ParseHexText(TextView text) {
  uint64_t number = 0;
  for (const char16_t character : text) {
    const std::optional<unsigned> digit = DigitValue(character, NumberDisplay::kHexadecimal);
    if (!digit || !AppendDigit(number, *digit, 16)) return {};
  }
  return number;
}

Value ParseDecimalText(TextView text, bool is_signed) {
  text.remove_prefix(std::min(text.find_first_not_of(u" \t\n\v\f\r"), text.size()));
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);

  uint64_t magnitude = 0;
  for (const char16_t character : text) {
    const std::optional<unsigned> digit = DigitValue(character, NumberDisplay::kUnsignedDecimal);
    if (!digit) break;
    if (!AppendDigit(magnitude, *digit, 10)) return {};
  }
  if (is_signed && magnitude > uint64_t{std::numeric_limits<int64_t>::max()} + negative) return {};
  return negative ? -magnitude : magnitude;
}

}  // namespace

ValueKind IntegerKind(size_t width, bool is_signed) {
  const auto first = static_cast<size_t>(is_signed ? ValueKind::kInt8 : ValueKind::kUint8);
  for (size_t i = 0; i < kIntegerKinds; ++i) {
    if (width == size_t{1} << i) return static_cast<ValueKind>(first + i);
  }
  return ValueKind::kNone;
}

Value Value::FromStorage(ValueKind kind, ByteSpan stored) {
  if (stored.empty()) return {};
  if (IsText(kind)) return TextFromBytes(stored);
  uint64_t number = 0;
  std::memcpy(&number, stored.data(), std::min(stored.size(), sizeof(number)));
  return number;
}

Bytes Value::ToStorage(size_t width) const {
  const uint64_t integer = number();
  const ByteSpan content =
      std::holds_alternative<Text>(content_) ? TextBytes(text()) : std::as_bytes(std::span(&integer, 1));
  Bytes stored(width);
  std::copy_n(content.begin(), std::min(content.size(), width), stored.begin());
  return stored;
}

void Value::Wipe() {
  if (auto* text = std::get_if<Text>(&content_)) WipeText(*text);
}

uint64_t Value::number() const {
  const auto* number = std::get_if<uint64_t>(&content_);
  return number ? *number : 0;
}

TextView Value::text() const {
  const auto* text = std::get_if<Text>(&content_);
  return text ? TextView(*text) : TextView();
}

uint64_t ReadIntegerValue(uint64_t number, ValueKind kind) {
  if (!IsInteger(kind)) return 0;
  const size_t spare_bits = 8 * (sizeof(number) - IntegerWidth(kind));
  number <<= spare_bits;
  return IsSigned(kind) ? static_cast<uint64_t>(static_cast<int64_t>(number) >> spare_bits) : number >> spare_bits;
}

std::optional<unsigned> DigitValue(char16_t character, NumberDisplay display) {
  if (display != NumberDisplay::kHexadecimal && !IsAsciiDigit(character)) return std::nullopt;
  return HexDigitValue(character);
}

Text ValueToText(const Value& value, ValueKind kind, NumberDisplay display) {
  if (value.empty()) return {};
  if (IsInteger(kind)) return IntegerValueToText(value.number(), kind, display);
  if (IsText(kind)) return Text(value.text());
  if (kind == ValueKind::kCheckbox) return value.number() != 0 ? u"1" : u"0";
  return value.time() ? TimeValueToText(*value.time(), kind) : Text();
}

Value TextToValue(TextView text, ValueKind kind, NumberDisplay display) {
  if (kind == ValueKind::kText || kind == ValueKind::kPassword) return text;
  if (!IsInteger(kind)) return {};
  return display == NumberDisplay::kHexadecimal ? ParseHexText(text) : ParseDecimalText(text, IsSigned(kind));
}

size_t CountValueDigits(uint64_t number, ValueKind kind, NumberDisplay display) {
  return ReadIntegerValue(number, kind) == 0 ? 0 : IntegerValueToText(number, kind, display).size();
}

}  // namespace gui
