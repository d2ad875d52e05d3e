// Another driver's string, laid out and drawn in any format. The first three bytes choose format, width and caret.
#include "gui/text/text_layout.h"

#include "gui/text/font_table.h"
#include "platform/base/byte_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ByteReader in(BytesAt(data, size));
  // An input of fewer than three bytes gives zero for all three.
  const auto [style, width, caret] = in.Read<std::array<uint8_t, 3>>().value_or({});
  // The count is rounded down, so an odd last byte is left unread and the read always fits.
  const std::vector<char16_t> text = *in.ReadArray<char16_t>(in.remaining() / sizeof(char16_t));
  // A style of 0xC5, which is 197, gives 2 for both alignments and sets both flags.
  const gui::TextFormat format{.h_align = static_cast<gui::TextHAlign>(style % 3),
                               .v_align = static_cast<gui::TextVAlign>(style / 3 % 3),
                               .multi_line = (style & 0x40) != 0,
                               .break_at_words = (style & 0x80) != 0};

  gfx::Bitmap bitmap = *gfx::Bitmap::Create(100, 60);
  gfx::Canvas canvas(bitmap);
  const gfx::Paint paint{.typeface = &gui::FontTable::Instance().Find()};
  gui::TextLayout layout;
  layout.PrepareTextLayout({text.data(), text.size()});
  CHECK(layout.NaturalWidth(paint) >= 0 && layout.CountTextLines(paint, format, width) >= 0);
  // The rectangle, up to 255 by 70, can exceed the bitmap of 100 by 60, so drawing must clip.
  layout.DrawWrappedText(canvas, gfx::IntRect::FromSize(width, 70), paint, format, caret);
  return 0;
}
