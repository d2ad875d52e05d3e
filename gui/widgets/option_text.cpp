#include "gui/widgets/option_text.h"

#include "platform/base/hex.h"

namespace gui {
namespace {

constexpr size_t kLengthAt = 4;
constexpr size_t kLengthDigits = 2;
constexpr size_t kColourAt = 7;

constexpr size_t kColourDigits = 8;
constexpr size_t kBackgroundAt = 16;
constexpr size_t kColouredTextAt = 25;

constexpr size_t kStatusOption = 2;
constexpr size_t kStatusFormAt = 2;
constexpr size_t kStatusTextAt = 13;
constexpr gfx::Colour kStatusRed = 0xFFFF0037;

// Only capitals are digits here; any other character counts as 0.
uint32_t ReadHex(TextView digits) {
  uint32_t number = 0;
  for (const char16_t digit : digits) {
    number = number * 16 + (digit < u'a' ? HexDigitValue(digit).value_or(0) : 0);
  }
  return number;
}

TextView Payload(TextView option, size_t start) {
  return option.substr(start, ReadHex(option.substr(kLengthAt, kLengthDigits)));
}

bool HasStatus(const Options& options) {
  return options.entries.size() == kStatusOption + 1 && IsBracketCodedText(options.entries[kStatusOption]);
}

}  // namespace

std::optional<ColouredText> ParseColouredOption(TextView option) {
  if (!option.starts_with(u"[:C") || option.size() < kColouredTextAt) return std::nullopt;
  return ColouredText{Payload(option, kColouredTextAt), ReadHex(option.substr(kColourAt, kColourDigits)),
                      ReadHex(option.substr(kBackgroundAt, kColourDigits))};
}

bool IsBracketCodedText(TextView option) {
  return option.starts_with(u"[:") && option.size() >= kStatusTextAt && option[kStatusTextAt - 1] == u']';
}

std::optional<ColouredText> ParseStatus(const Options& options) {
  if (!HasStatus(options)) return std::nullopt;
  const TextView status = options.entries[kStatusOption];
  if (status[kStatusFormAt] == u'N') return std::nullopt;
  return ColouredText{Payload(status, kStatusTextAt), status[kColourAt] == u'R' ? kStatusRed : gfx::kWhite};
}

size_t CountChoices(const Options& options) { return HasStatus(options) ? kStatusOption : options.entries.size(); }

}  // namespace gui
