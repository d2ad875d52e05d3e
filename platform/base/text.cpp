#include "platform/base/text.h"

#include <algorithm>

inline namespace platform {
namespace {

constexpr char16_t kLastAscii = 0x7F;

template <typename View>
bool EqualFolded(View a, View b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](auto x, auto y) { return ToUpperAscii(x) == ToUpperAscii(y); });
}

}  // namespace

Text Widen(std::string_view ascii) {
  Text text(ascii.size(), u'\0');
  std::transform(ascii.begin(), ascii.end(), text.begin(), [](unsigned char c) { return static_cast<char16_t>(c); });
  return text;
}

std::string Narrow(TextView text) {
  std::string ascii(text.size(), '\0');
  std::transform(text.begin(), text.end(), ascii.begin(),
                 [](char16_t c) { return c <= kLastAscii ? static_cast<char>(c) : '?'; });
  return ascii;
}

Text TextFromBytes(ByteSpan bytes) {
  Text text(bytes.size() / sizeof(char16_t), u'\0');
  CopyInto(std::as_writable_bytes(std::span(text)), bytes);
  text.resize(std::min(text.find(u'\0'), text.size()));
  return text;
}

size_t CopyTerminated(std::span<char16_t> buffer, TextView text) {
  if (buffer.empty()) return 0;
  const size_t count = text.copy(buffer.data(), buffer.size() - 1);
  buffer[count] = u'\0';
  return count;
}

void WipeText(Text& secret) {
  secret.resize(secret.capacity());
  Wipe(std::as_writable_bytes(std::span(secret)));
  secret.clear();
}

Text UpperCaseAscii(TextView text) {
  Text upper(text);
  for (char16_t& c : upper) c = ToUpperAscii(c);
  return upper;
}

bool EqualIgnoringCase(TextView a, TextView b) { return EqualFolded(a, b); }
bool EqualIgnoringCase(std::string_view a, std::string_view b) { return EqualFolded(a, b); }

}  // namespace platform
