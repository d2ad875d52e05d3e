#include "engine/database/string_operators.h"

#include "engine/hii/languages.h"
#include "platform/base/format.h"
#include "platform/base/number_text.h"

namespace engine {
namespace {

using ifr::Op;

// A few opcodes can double a string again and again.
constexpr size_t kMaxTextLength = 4096;
constexpr uint8_t kIgnoreCase = 1;
constexpr uint8_t kFirstOutsideRanges = 1;

Result<IfrValue> ChangeCase(Op op, ValueStack& stack) {
  auto* collation = TRY(LocateUnicodeCollation());
  Text text = TRY(stack.PopText());
  (op == Op::kToLower ? collation->StrLwr : collation->StrUpr)(collation, text.data());
  return IfrValue::String(std::move(text));
}

Result<IfrValue> ExprMatch(ValueStack& stack) {
  auto* collation = TRY(LocateUnicodeCollation());
  const Text text = TRY(stack.PopText());
  const Text pattern = TRY(stack.PopText());
  return IfrValue::Boolean(collation->MetaiMatch(collation, text.c_str(), pattern.c_str()));
}

Result<IfrValue> ExprToString(uint8_t format, ValueStack& stack) {
  constexpr TextView kFormats[] = {u"%ld", u"%ld", u"%lx", u"%lX"};
  IfrValue value = TRY(stack.PopValue());
  if (value.IsString()) return value;
  if (value.type == ifr::Type::kBoolean) return IfrValue::String(value.IsTrue() ? u"True" : u"False");
  if (!value.IsNumber() || format >= std::size(kFormats)) return Status::kUnsupported;
  return IfrValue::String(Format(kFormats[format], value.number));
}

Result<IfrValue> ExprToUint(ValueStack& stack) {
  const IfrValue value = TRY(stack.PopValue());
  if (value.IsScalar()) return IfrValue::Number(value.number);
  if (!value.text) return value.IsString() ? Status::kNotFound : Status::kUnsupported;

  constexpr TextView kPrefix = u"0X";
  const Text text = UpperCaseAscii(*value.text);
  uint64_t number = 0;
  if (const size_t prefix = text.find(kPrefix); prefix != Text::npos) {
    TextView digits = TextView(text).substr(prefix + kPrefix.size());
    CopyInto(MutableBytesOf(number), HexStringToBuffer(digits));
  }
  return IfrValue::Number(number);
}

Result<IfrValue> ExprToBoolean(ValueStack& stack) {
  IfrValue value = TRY(stack.PopValue());
  if (value.IsScalar()) return IfrValue::Boolean(value.IsTrue());
  if (!value.IsString()) return value;
  if (!value.text) return Status::kNotFound;
  if (*value.text != u"true" && *value.text != u"false") return IfrValue();
  return IfrValue::Boolean(*value.text == u"true");
}

Result<IfrValue> ExprMid(ValueStack& stack) {
  const uint64_t length = TRY(stack.PopNumber());
  const uint64_t position = TRY(stack.PopNumber());
  const Text text = TRY(stack.PopText());
  return IfrValue::String(position < text.size() ? text.substr(position, length) : Text());
}

Result<IfrValue> ExprFind(uint8_t format, ValueStack& stack) {
  if (format > kIgnoreCase) return Status::kUnsupported;
  const uint64_t start = TRY(stack.PopNumber());
  Text wanted = TRY(stack.PopText());
  Text text = TRY(stack.PopText());
  if (format == kIgnoreCase) {
    wanted = UpperCaseAscii(wanted);
    text = UpperCaseAscii(text);
  }
  return IfrValue::Number(start < text.size() ? text.find(wanted, start) : Text::npos);
}

Result<IfrValue> ExprToken(ValueStack& stack) {
  const uint64_t index = TRY(stack.PopNumber());
  const Text delimiter = TRY(stack.PopText());
  const Text text = TRY(stack.PopText());
  TextView rest = text;
  const auto piece_length = [&] { return delimiter.empty() ? Text::npos : rest.find(delimiter); };
  for (uint64_t piece = 0; piece < index; ++piece) {
    if (piece_length() == Text::npos) return IfrValue::String(Text());
    rest.remove_prefix(piece_length() + delimiter.size());
  }
  return IfrValue::String(Text(rest.substr(0, piece_length())));
}

bool IsInRanges(char16_t character, TextView ranges) {
  for (size_t low = 0; low + 1 < ranges.size(); low += 2) {
    if (character >= ranges[low] && character <= ranges[low + 1]) return true;
  }
  return false;
}

Result<IfrValue> ExprSpan(uint8_t flags, ValueStack& stack) {
  uint64_t position = TRY(stack.PopNumber());
  const Text ranges = TRY(stack.PopText());
  const Text text = TRY(stack.PopText());
  if (position >= text.size()) return Status::kUnsupported;
  const bool skip_inside = flags == kFirstOutsideRanges;
  while (position < text.size() && IsInRanges(text[position], ranges) == skip_inside) ++position;
  return IfrValue::Number(position);
}

Result<IfrValue> ExprCatenate(ValueStack& stack) {
  const Text second = TRY(stack.PopText());
  const Text first = TRY(stack.PopText());
  if (first.size() + second.size() > kMaxTextLength) return Status::kOutOfResources;
  return IfrValue::String(first + second);
}

}  // namespace

Result<IfrValue> ApplyStringOperator(Opcode opcode, ValueStack& stack) {
  const auto format = opcode.Operand<uint8_t>();
  switch (opcode.op()) {
    case Op::kToLower:
    case Op::kToUpper:
      return ChangeCase(opcode.op(), stack);
    case Op::kMatch:
      return ExprMatch(stack);
    case Op::kToString:
      return ExprToString(format, stack);
    case Op::kToUint:
      return ExprToUint(stack);
    case Op::kToBoolean:
      return ExprToBoolean(stack);
    case Op::kMid:
      return ExprMid(stack);
    case Op::kFind:
      return ExprFind(format, stack);
    case Op::kToken:
      return ExprToken(stack);
    case Op::kSpan:
      return ExprSpan(format, stack);
    case Op::kCatenate:
      return ExprCatenate(stack);
    case Op::kLength:
      return IfrValue::Number(TRY(stack.PopText()).size());
    default:
      return Status::kUnsupported;
  }
}

}  // namespace engine
