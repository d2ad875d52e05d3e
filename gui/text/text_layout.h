// Breaks text into lines and draws them in a box. Breaking, measuring and drawing all go by the same whole-pixel
// advances, so they agree. Every paint given here must have a typeface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/canvas.h"

namespace gui {

enum class TextHAlign : uint8_t { kLeft, kCentre, kRight };
enum class TextVAlign : uint8_t { kTop, kCentre, kBottom };

struct TextFormat {
  TextHAlign h_align = TextHAlign::kLeft;
  TextVAlign v_align = TextVAlign::kCentre;
  bool multi_line = true;  // Otherwise only the first line is drawn.
  bool break_at_words = true;
  float line_height_factor = 1;
  float line_spacing = 4;
};

int MeasureTextRun(std::u16string_view text, const gfx::Paint& paint);

// How many units of `text` make its first line; at least one character. Breaking anywhere, the line ends with the
// character that reaches `width`. Breaking at words, it keeps the blanks that follow it, and ends at a line feed.
size_t FitTextHardBreak(std::u16string_view text, const gfx::Paint& paint, int width);
size_t FitTextWordBreak(std::u16string_view text, const gfx::Paint& paint, int width);

class TextLayout {
 public:
  // Takes `text` apart into what is shown and the colours that its escapes select.
  void PrepareTextLayout(std::u16string_view text);

  // The width of the text when only its line feeds break it.
  int NaturalWidth(const gfx::Paint& paint) const;

  // The height of all the lines that the text wraps into, whether or not the format shows them.
  int CountTextLines(const gfx::Paint& paint, const TextFormat& format, int width) const;

  // `caret` counts the shown units before it.
  void DrawWrappedText(gfx::Canvas& canvas, const gfx::IntRect& box, const gfx::Paint& paint, const TextFormat& format,
                       std::optional<size_t> caret = std::nullopt) const;

  // Draws every character in the paint's colour, as a shadow does.
  TextLayout WithoutColours() const;

 private:
  struct ColourChange {
    size_t position;
    gfx::Colour colour;
  };

  struct Line {
    size_t begin;
    size_t end;
  };

  // Measuring goes through the lines without keeping them: labels are measured several times for each text they show.
  template <typename Visitor>
  void ForEachLine(const gfx::Paint& paint, bool at_words, int width, Visitor visit) const;
  std::vector<Line> BreakLines(const gfx::Paint& paint, bool at_words, int width) const;
  std::u16string_view Slice(size_t begin, size_t end) const;
  int VisibleWidth(const Line& line, const gfx::Paint& paint) const;
  gfx::Paint PaintAt(size_t position, gfx::Paint paint) const;
  bool HoldsCaret(const Line& line, size_t caret) const;
  void DrawLine(gfx::Canvas& canvas, const Line& line, gfx::Point pen, const gfx::Paint& paint) const;

  std::u16string text_;
  std::vector<ColourChange> colours_;
};

}  // namespace gui
