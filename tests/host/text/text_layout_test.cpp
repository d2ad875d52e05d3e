#include "gui/text/text_layout.h"

#include <algorithm>

#include "platform/gfx/typeface.h"
#include "tests/host/support/printers.h"
#include "tests/host/support/test_files.h"

namespace gui {
namespace {

// In the monospaced font at this size every character is one cell wide, so layouts can be written as text.
constexpr int kTextSize = 20;
constexpr int kCellWidth = 12;
constexpr int kLineHeight = 24;

class TextLayoutTest : public testing::Test {
 protected:
  gfx::Bitmap Draw(TextView text, const TextFormat& format, std::optional<size_t> caret = std::nullopt) {
    gfx::Bitmap bitmap = *gfx::Bitmap::Create(kBox.right + kCellWidth, kBox.bottom + kLineHeight);
    gfx::Canvas canvas(bitmap);
    TextLayout layout;
    layout.PrepareTextLayout(text);
    layout.DrawWrappedText(canvas, kBox, paint_, format, caret);
    return bitmap;
  }

  // The box's cells, and one more row: 'x' where a cell has ink at its middle.
  static std::string Cells(const gfx::Bitmap& bitmap) {
    std::string cells;
    for (int y = kBox.top + kLineHeight / 2; y < bitmap.height(); y += kLineHeight) {
      for (int x = kBox.left + kCellWidth / 2; x < kBox.right; x += kCellWidth) cells += bitmap.At(x, y) ? 'x' : '.';
      cells += ' ';
    }
    return cells;
  }

  static constexpr gfx::IntRect kBox = gfx::IntRect::FromXywh(5, 2 * kLineHeight, 5 * kCellWidth, 3 * kLineHeight);

  Bytes font_ = support::ReadGenerated("fonts/monospaced.ttf");
  std::unique_ptr<gfx::Typeface> typeface_ = gfx::Typeface::Open(font_);
  gfx::Paint paint_{.colour = gfx::kWhite, .typeface = typeface_.get(), .text_size = kTextSize};
};

TEST_F(TextLayoutTest, FindsTheEndOfTheFirstLine) {
  ASSERT_EQ(MeasureTextRun(u"iW ", paint_), 3 * kCellWidth);
  const struct {
    TextView text;
    int cells;
    size_t at_words;
    size_t anywhere;
  } cases[] = {
      {u"abc", 3, 3, 3},
      {u"ab cde", 5, 3, 5},
      {u"abcdefg", 5, 5, 5},
      {u"abcde   f", 5, 8, 5},
      {u"abcde \n f", 5, 7, 5},
      {u"a\nb", 5, 2, 3},
      {u"abc", 0, 1, 1},
      {u"\U0001F600abc", 0, 2, 2},
      {u"\xD83D"
       u"abc",
       0, 1, 1},
      {u"\xD83D", 5, 1, 1},
  };
  for (const auto& [text, cells, at_words, anywhere] : cases) {
    EXPECT_EQ(FitTextWordBreak(text, paint_, cells * kCellWidth), at_words) << Narrow(text);
    EXPECT_EQ(FitTextHardBreak(text, paint_, cells * kCellWidth), anywhere) << Narrow(text);
  }
  EXPECT_EQ(FitTextHardBreak(u"abc", paint_, kCellWidth + 1), 2u);
}

// Chinese and Japanese have no spaces: a line ends between any two characters, but a closing mark never begins the
// next and an opening one never ends it.
TEST_F(TextLayoutTest, BreaksTextWithoutSpacesBetweenCharactersButNotAtItsMarks) {
  const int ideograph = MeasureTextRun(u"中", paint_);
  const struct {
    TextView text;
    int ideographs;
    size_t line;
  } cases[] = {
      {u"ab 中文中文中文", 5, 6},  // Not only at the blank.
      {u"中文中文。", 4, 3},       // The full stop takes the character before it along.
      {u"中文「中文」", 3, 2},     // The bracket goes with what it opens.
      {u"中文，。中", 3, 1},       // Marks in a row stay together.
      {u"한국어 문장", 4, 4},      // Korean breaks at its spaces.
  };
  for (const auto& [text, ideographs, line] : cases) {
    EXPECT_EQ(FitTextWordBreak(text, paint_, ideographs * ideograph), line) << Narrow(text);
  }
  // A word too long for its line is cut anywhere, but not before its full stop.
  EXPECT_EQ(FitTextWordBreak(u"abcd.", paint_, 4 * kCellWidth), 3u);
}

// Quotation marks and the ellipsis are narrow in Latin text, and as wide as an ideograph beside one.
TEST(WideMarks, AreNarrowInLatinTextAndWideBesideIdeographs) {
  const Bytes font = support::ReadGenerated("fonts/text.ttf");
  const std::unique_ptr<gfx::Typeface> typeface = gfx::Typeface::Open(font);
  const gfx::Paint paint{.colour = gfx::kWhite, .typeface = typeface.get(), .text_size = kTextSize};
  const auto width = [&](TextView text) {
    TextLayout layout;
    layout.PrepareTextLayout(text);
    return layout.NaturalWidth(paint);
  };
  const int ideograph = width(u"中");
  for (const TextView mark : {u"‘", u"’", u"“", u"”"}) {
    EXPECT_LE(width(Text(u"a") + Text(mark) + u"b"), width(u"ab") + ideograph / 2) << Narrow(mark);
    EXPECT_EQ(width(Text(u"中") + Text(mark)), 2 * ideograph) << Narrow(mark);
    EXPECT_EQ(width(Text(mark) + u"中"), 2 * ideograph) << Narrow(mark);
  }
  EXPECT_LT(width(u"wait…"), width(u"wait") + ideograph);
  EXPECT_EQ(width(u"请稍候…"), 4 * ideograph);
}

TEST_F(TextLayoutTest, PlacesEachLine) {
  using enum TextHAlign;
  constexpr auto kTop = TextVAlign::kTop, kMiddle = TextVAlign::kCentre, kBottom = TextVAlign::kBottom;
  const struct {
    TextView text;
    TextFormat format;
    const char* cells;
  } cases[] = {
      {u"xxx x xxx", {kLeft, kTop}, "xxx.x xxx.. ..... ..... "},
      {u"xxx xxx x", {kCentre, kTop}, ".xxx. xxx.x ..... ..... "},
      {u"xxx\r\nx\tx", {kRight, kBottom}, "..... ..xxx ..x.x ..... "},
      {u"x", {kLeft, kMiddle}, "..... x.... ..... ..... "},
      {u"x\nxx\nxxx\nxxxx", {kLeft, kTop}, "x.... xx... xxx.. ..... "},
      {u"x\nxx\nxxx\nxxxx", {kLeft, kMiddle}, "x.... xx... xxx.. ..... "},
      {u"xxx xxx", {kLeft, kMiddle, /*multi_line=*/false}, "..... xxx.. ..... ..... "},
      {u"xxx xxx", {kLeft, kTop, true, /*break_at_words=*/false}, "xxx.x xx... ..... ..... "},
      {u"\x1B[1;31;40mxxx\\x1b[0mxx\x1B[xx", {kLeft, kTop}, "xxxxx ..... ..... ..... "},
  };
  for (const auto& [text, format, cells] : cases) EXPECT_EQ(Cells(Draw(text, format)), cells) << Narrow(text);
}

TEST_F(TextLayoutTest, EscapesColourWhatFollows) {
  const std::pair<TextView, gfx::Colour> cases[] = {
      {u"\\x1b[;44;m", 0xFFFFFF10}, {u"\x1B[1;31;40m", 0xFFFF0037},      {u"\x1B[0;99;0m", 0xFF000000},
      {u"\x1B[31m", gfx::kWhite},   {u"\x1B[1;31;400000m", gfx::kWhite},
  };
  for (const auto& [escape, colour] : cases) {
    const gfx::Bitmap bitmap = Draw(u"T" + Text(escape) + u"T\nT", {.v_align = TextVAlign::kTop});
    const auto ink = [&](int column, int line) {
      const auto row = bitmap.Row(kBox.top + line * kLineHeight + kLineHeight / 2);
      return std::ranges::max(row.subspan(kBox.left + column * kCellWidth, kCellWidth));
    };
    // A stem need not cover any pixel whole, so compare with the same letter drawn plainly.
    const auto plain = [&](gfx::Colour expected) {
      gfx::Bitmap letter = *gfx::Bitmap::Create(kCellWidth, kLineHeight);
      gfx::Paint paint = paint_;
      paint.colour = expected;
      gfx::Canvas(letter).DrawText(u"T", {0, 19}, paint);
      return std::ranges::max(letter.Row(kLineHeight / 2));
    };
    EXPECT_EQ(ink(0, 0), plain(gfx::kWhite));
    EXPECT_EQ(ink(1, 0), plain(colour)) << Narrow(escape);
    EXPECT_EQ(ink(0, 1), plain(colour));
  }
}

TEST_F(TextLayoutTest, TheCaretFollowsBreaks) {
  const struct {
    TextView text;
    size_t caret;
    int column;
    int line;
  } cases[] = {
      {u"", 0, 0, 0},        {u".. ", 3, 3, 0},     {u"... ...", 3, 3, 0}, {u"... ...", 4, 0, 1},
      {u"... ...", 7, 3, 1}, {u".......", 5, 5, 0}, {u".\n", 2, 0, 1},
  };
  for (const auto& [text, caret, column, line] : cases) {
    // Full stops stay below the middle of their line.
    const gfx::Bitmap bitmap = Draw(text, {.v_align = TextVAlign::kTop}, caret);
    for (int i = 0; i < 3; ++i) {
      const auto row = bitmap.Row(kBox.top + i * kLineHeight + kLineHeight / 2);
      EXPECT_EQ(std::ranges::find(row, gfx::kWhite) - row.begin(),
                i == line ? kBox.left + column * kCellWidth : bitmap.width())
          << Narrow(text) << " at " << caret;
    }
  }
}

}  // namespace
}  // namespace gui
