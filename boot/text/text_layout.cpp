#include "boot/text/text_layout.h"

#include <algorithm>
#include <array>

#include "engine/hii/color_escape.h"
#include "engine/hii/console_font.h"
#include "platform/uefi/simple_text_output.h"

namespace boot {
namespace {

constexpr TextView kEscapeStart = u"\x1B[";

constexpr uint8_t kBrightCode = 1;
constexpr uint8_t kFirstForegroundCode = 30;
constexpr uint8_t kFirstBackgroundCode = 40;
constexpr TextAttribute kBrightBit = 0x08;
constexpr TextAttribute kForegroundBits = 0x07;
constexpr TextAttribute kBackgroundBits = 0xF0;

// Escapes count red, green, blue; attributes count blue, green, red.
uint8_t ConsoleColor(uint8_t code, uint8_t first_code) {
  constexpr std::array<uint8_t, 8> kColors{0, 4, 2, 6, 1, 5, 3, 7};
  const uint8_t index = code - first_code;
  return index < kColors.size() ? kColors[index] : 0;
}

// The last colour escape of the text, or `before` when it has none.
TextView KeepLastColorEscape(TextView text, TextView before) {
  while (!text.empty()) {
    const TextToken token = FirstToken(text);
    if (token.IsColorEscape()) before = token.text;
    text.remove_prefix(token.text.size());
  }
  return before;
}

// Cuts the first screen line off `text`. It takes at least one glyph, so that wrapping ends at any width.
TextView TakeLine(TextView& text, size_t cells) {
  size_t length = CharsFittingWidth(text, cells);
  size_t dropped = 0;
  if (length < text.size()) {
    const size_t blank = text.rfind(u' ', length);
    if (blank != TextView::npos && blank > 0) {
      length = blank;
      dropped = 1;
    } else {
      length = std::max<size_t>(length, 1);
    }
  }
  const TextView line = text.substr(0, length);
  text.remove_prefix(length + dropped);
  return line;
}

}  // namespace

bool IsWideGlyph(char16_t character) {
  constexpr char16_t kFirstNonAscii = 0x80;
  return character >= kFirstNonAscii && engine::GetStringWidth({&character, 1}) / engine::kWidthPerCell == 2;
}

TextToken FirstToken(TextView text) {
  if (const auto escape = engine::ParseColorEscape(text)) return {text.substr(0, escape->end + 1), 0};
  if (text.front() == uefi::kNarrowChar || text.front() == uefi::kWideChar) return {text.substr(0, 1), 0};
  return {text.substr(0, 1), IsWideGlyph(text.front()) ? 2u : 1u};
}

TextAttribute ApplyColorEscape(TextView escape, TextAttribute base) {
  const auto parsed = engine::ParseColorEscape(escape);
  if (!parsed) return base;

  TextAttribute attribute = base;
  for (const uint8_t code : {parsed->first, parsed->second, parsed->last}) {
    if (code == engine::ColorEscape::kNone) continue;
    if (code <= kBrightCode) {
      attribute = (attribute & ~kBrightBit) | (code == kBrightCode ? kBrightBit : 0);
    } else if (code < kFirstBackgroundCode) {
      attribute = (attribute & ~kForegroundBits) | ConsoleColor(code, kFirstForegroundCode);
    } else {
      attribute = (attribute & ~kBackgroundBits) | ConsoleColor(code, kFirstBackgroundCode) << 4;
    }
  }
  return attribute;
}

size_t WidthInCells(TextView text) {
  size_t cells = 0;
  while (!text.empty()) {
    const TextToken token = FirstToken(text);
    cells += token.cells;
    text.remove_prefix(token.text.size());
  }
  return cells;
}

size_t CharsFittingWidth(TextView text, size_t cells) {
  size_t length = 0;
  while (length < text.size()) {
    const TextToken token = FirstToken(text.substr(length));
    if (token.cells > cells) break;
    cells -= token.cells;
    length += token.text.size();
  }
  return length;
}

std::vector<TextView> SplitLines(TextView text) {
  std::vector<TextView> lines;
  for (size_t end; (end = text.find_first_of(u"\r\n")) != TextView::npos;) {
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + (text.substr(end).starts_with(u"\r\n") ? 2 : 1));
  }
  lines.push_back(text);
  return lines;
}

std::vector<Text> WrapText(TextView text, size_t cells) {
  std::vector<TextView> paragraphs = SplitLines(text);
  if (paragraphs.back().empty()) paragraphs.pop_back();

  std::vector<Text> lines;
  TextView color;
  for (TextView rest : paragraphs) {
    do {
      const TextView line = TakeLine(rest, cells);
      lines.emplace_back(line.starts_with(kEscapeStart) ? TextView() : color).append(line);
      color = KeepLastColorEscape(line, color);
    } while (!rest.empty());
  }
  return lines;
}

}  // namespace boot
