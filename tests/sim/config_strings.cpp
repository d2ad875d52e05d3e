#include "tests/sim/config_strings.h"

#include <algorithm>

namespace sim {
namespace {

constexpr TextView kDigits = u"0123456789abcdef";
constexpr std::byte kJunk{0xAF};

Bytes Reversed(ByteSpan bytes) { return Bytes(bytes.rbegin(), bytes.rend()); }

// Removes `label` and its value from the front of `text`, and returns the value.
Result<TextView> TakeField(TextView& text, TextView label) {
  if (!text.starts_with(label)) return Status::kInvalidParameter;
  text.remove_prefix(label.size());
  const TextView value = text.substr(0, text.find(u'&'));
  text.remove_prefix(value.size());
  return value;
}

Result<size_t> TakeNumber(TextView& text, TextView label) {
  Bytes number = TRY(ParseHexNumber(TRY(TakeField(text, label))));
  number.resize(sizeof(uint32_t));
  return size_t{Load<uint32_t>(number.data())};
}

}  // namespace

Result<ConfigHeader> ConfigHeader::Parse(TextView text) {
  const Bytes guid = Reversed(TRY(ParseHexNumber(TRY(TakeField(text, u"GUID=")))));
  const Bytes name = Reversed(TRY(ParseHexNumber(TRY(TakeField(text, u"&NAME=")))));
  const Bytes path = Reversed(TRY(ParseHexNumber(TRY(TakeField(text, u"&PATH=")))));
  if (guid.size() != sizeof(Guid) || name.size() % 2 != 0) return Status::kInvalidParameter;
  ConfigHeader header{Load<Guid>(guid.data()), {}, path};
  for (size_t i = 0; i < name.size(); i += 2) {
    header.name += static_cast<char16_t>(std::to_integer<int>(name[i]) << 8 | std::to_integer<int>(name[i + 1]));
  }
  return header;
}

Text ConfigHeader::ToText() const {
  Text text = u"GUID=" + HexNumber(Reversed(ValueBytes(guid))) + u"&NAME=";
  for (const char16_t character : name) text += HexNumber(ValueBytes(character));
  return text + u"&PATH=" + HexNumber(Reversed(path));
}

Text HexNumber(ByteSpan little_endian) {
  Text digits;
  for (const std::byte byte : Reversed(little_endian)) {
    digits += {kDigits[std::to_integer<size_t>(byte) / 16], kDigits[std::to_integer<size_t>(byte) % 16]};
  }
  return digits;
}

Result<Bytes> ParseHexNumber(TextView digits) {
  Bytes bytes((digits.size() + 1) / 2);
  for (size_t i = 0; i < digits.size(); ++i) {
    const char16_t digit = digits[digits.size() - 1 - i];
    const size_t value = kDigits.find(digit >= u'A' && digit <= u'F' ? digit - u'A' + u'a' : digit);
    if (value == TextView::npos) return Status::kInvalidParameter;
    bytes[i / 2] |= static_cast<std::byte>(value << (i % 2 * 4));
  }
  return bytes;
}

Text BlockRequest(size_t offset, size_t width) {
  return u"&OFFSET=" + HexNumber(ValueBytes<uint16_t>(offset)) + u"&WIDTH=" + HexNumber(ValueBytes<uint16_t>(width));
}

Text BlockValue(size_t offset, ByteSpan value) {
  return BlockRequest(offset, value.size()) + u"&VALUE=" + HexNumber(value);
}

TextView ElementsOf(TextView text) {
  const size_t path = text.starts_with(u"GUID=") ? text.find(u"PATH=") : 0;
  return text.substr(std::min(text.find(u'&', path), text.size()));
}

bool Covers(TextView elements, size_t offset, size_t width) {
  while (true) {
    const Result<size_t> start = TakeNumber(elements, u"&OFFSET=");
    const Result<size_t> size = TakeNumber(elements, u"&WIDTH=");
    if (!start || !size) return false;
    if (*start <= offset && offset + width <= *start + *size) return true;
  }
}

Result<Text> BlockToConfig(TextView request, ByteSpan block, const char16_t** progress) {
  *progress = request.data();
  if (!request.starts_with(u"GUID=") || request.find(u"PATH=") == TextView::npos) return Status::kInvalidParameter;
  TextView rest = ElementsOf(request);
  Text configuration(request.data(), rest.data());
  while (*progress = rest.data(), !rest.empty()) {
    const size_t offset = TRY(TakeNumber(rest, u"&OFFSET="));
    const size_t width = TRY(TakeNumber(rest, u"&WIDTH="));
    if (offset + width > block.size()) return Status::kDeviceError;
    configuration += Text(*progress, rest.data()) + u"&VALUE=" + HexNumber(block.subspan(offset, width));
  }
  return configuration;
}

Result<size_t> ConfigToBlock(TextView configuration, std::span<std::byte> block, const char16_t** progress) {
  *progress = configuration.data();
  if (!configuration.starts_with(u"GUID=") || ElementsOf(configuration).empty()) return Status::kInvalidParameter;
  TextView rest = ElementsOf(configuration);
  size_t needed = 0;
  while (*progress = rest.data(), !rest.empty()) {
    const size_t offset = TRY(TakeNumber(rest, u"&OFFSET="));
    const size_t width = TRY(TakeNumber(rest, u"&WIDTH="));
    Bytes value = TRY(ParseHexNumber(TRY(TakeField(rest, u"&VALUE="))));
    needed = std::max(needed, offset + width);
    if (offset + width > block.size()) continue;
    value.resize(width, kJunk);  // Real firmware does not pad a short value, but reads beyond it.
    std::copy(value.begin(), value.end(), block.begin() + offset);
  }
  return needed;
}

}  // namespace sim
