#include "gui/text/text_layout.h"

#include <algorithm>
#include <array>

#include "platform/base/colour_escape.h"
#include "platform/gfx/typeface.h"

namespace gui {
namespace {

constexpr float kCaretHeight = 16;

constexpr size_t kMaxEscapeParameters = 8;
constexpr size_t kFirstColourCode = 30;
constexpr std::array<gfx::Colour, 16> kEscapeColours = {
    0xFF000000, 0xFFFF0037, 0xFF178918, 0xFFFFF100, 0xFF5BEBE5, 0xFFF421CC, 0xFF08E0E0, 0xFF9E9E9E,
    0xFF101010, 0xFF1010FF, 0xFF10FF10, 0xFF10FFFF, 0xFFFF1010, 0xFFFF10F0, 0xFFFFFF10, 0xFFFFFFFF,
};

// The colour is the second of at least three parameters.
std::optional<gfx::Colour> ColourOf(const ColourEscape& escape) {
  const std::u16string_view parameters = escape.parameters;
  if (parameters.size() > kMaxEscapeParameters || std::count(parameters.begin(), parameters.end(), u';') < 2) {
    return std::nullopt;
  }
  size_t code = 0;
  for (size_t i = parameters.find(u';') + 1; parameters[i] >= u'0' && parameters[i] <= u'9'; ++i) {
    code = code * 10 + (parameters[i] - u'0');
  }
  const size_t index = code - kFirstColourCode;
  return kEscapeColours[index < kEscapeColours.size() ? index : 0];
}

bool IsBlank(char16_t unit) { return unit <= u' '; }

// Chinese and Japanese are written without spaces: a line may end between any two of their characters. Korean puts
// spaces between words, and breaks there.
bool IsWrittenWithoutSpaces(char16_t unit) {
  return (unit >= 0x2E80 && unit <= 0x31FF) ||  // Radicals, punctuation, kana and bopomofo.
         (unit >= 0x3400 && unit <= 0x4DBF) || (unit >= 0x4E00 && unit <= 0x9FFF) ||
         (unit >= 0xF900 && unit <= 0xFAFF) || (unit >= 0xFF00 && unit <= 0xFFEF);  // Full-width forms.
}

// The fonts draw these marks narrow, for Latin text. Beside an ideograph they take the wide forms that the font
// packer puts at kWideForms + the mark, as wide as the ideograph and set as Chinese and Japanese set them.
constexpr std::u16string_view kWideMarks = u"‘’“”…";
constexpr char16_t kWideForms = 0xE000 - 0x2000;

// Marks that belong to what stands before them, and so never begin a line; and those that never end one. The wide
// forms of ’ ” … and ‘ “ are among them.
constexpr std::u16string_view kClosingMarks =
    u"、。，．：；！？）］｝」』】〕〉》〗〙〟’”…‥ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ・,.:;!?)]}"
    u"\uE019\uE01D\uE026";
constexpr std::u16string_view kOpeningMarks = u"（［｛「『【〔〈《〖〘〝‘“([{\uE018\uE01C";

bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

bool IsClosingMark(char16_t unit) { return kClosingMarks.find(unit) != std::u16string_view::npos; }

// Whether a line may begin at `position`, which is not the first: at a word, or beside a character of a script
// written without spaces, though never before a closing mark or after an opening one.
bool MayBreakBefore(std::u16string_view text, size_t position) {
  const char16_t before = text[position - 1];
  const char16_t at = text[position];
  if (IsBlank(at)) return false;
  if (IsBlank(before)) return true;
  if (IsClosingMark(at) || kOpeningMarks.find(before) != std::u16string_view::npos) return false;
  return IsWrittenWithoutSpaces(before) || IsWrittenWithoutSpaces(at);
}

// Gives each of the marks that stands beside an ideograph its wide form.
void TakeWideMarks(std::u16string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (kWideMarks.find(text[i]) == std::u16string_view::npos) continue;
    const bool beside_ideograph =
        (i > 0 && IsWrittenWithoutSpaces(text[i - 1])) || (i + 1 < text.size() && IsWrittenWithoutSpaces(text[i + 1]));
    if (beside_ideograph) text[i] = static_cast<char16_t>(text[i] + kWideForms);
  }
}

// Removes the first character and returns its advance.
int TakeAdvance(std::u16string_view& text, const gfx::Paint& paint) {
  return paint.typeface->GlyphFor(gfx::TakeCodePoint(text), paint.text_size).advance;
}

float LineHeight(const gfx::Paint& paint, const TextFormat& format) {
  return std::max(static_cast<float>(paint.text_size) * format.line_height_factor + format.line_spacing, 1.0f);
}

// How many of `count` lines are drawn, before any that start below the box are left out.
size_t LinesShown(size_t count, int box_height, float line_height, const TextFormat& format) {
  if (!format.multi_line) return 1;
  if (format.v_align != TextVAlign::kCentre) return count;
  // Centring more lines than fit would cut the first as well as the last in half.
  const int fitting = gfx::Floor((static_cast<float>(box_height) + format.line_spacing) / line_height);
  return std::min(count, static_cast<size_t>(std::max(fitting, 1)));
}

template <typename Alignment>
int AlignmentOffset(Alignment alignment, int room) {
  if (alignment == Alignment{}) return 0;
  return alignment == Alignment::kCentre ? room / 2 : room;
}

void DrawTextCaret(gfx::Canvas& canvas, gfx::Point foot, const gfx::Paint& paint) {
  canvas.DrawLine(foot, {foot.x, foot.y - kCaretHeight}, {.colour = paint.colour, .blur = paint.blur});
}

}  // namespace

int MeasureTextRun(std::u16string_view text, const gfx::Paint& paint) {
  return paint.typeface->Measure(text, paint.text_size);
}

size_t FitTextHardBreak(std::u16string_view text, const gfx::Paint& paint, int width) {
  std::u16string_view rest = text;
  while (!rest.empty()) {
    width -= TakeAdvance(rest, paint);
    if (width <= 0) break;
  }
  return text.size() - rest.size();
}

size_t FitTextWordBreak(std::u16string_view text, const gfx::Paint& paint, int width) {
  size_t word = 0;
  for (std::u16string_view rest = text; !rest.empty();) {
    size_t position = text.size() - rest.size();
    if (text[position] == u'\n') return position + 1;
    const bool blank = IsBlank(text[position]);
    if (position > 0 && MayBreakBefore(text, position)) word = position;

    width -= TakeAdvance(rest, paint);
    if (width >= 0) continue;
    if (blank) {
      while (position < text.size() && IsBlank(text[position])) {
        if (text[position++] == u'\n') break;
      }
      return position;
    }
    if (word > 0) return word;
    // Broken anywhere, closing marks still take the character before them along.
    size_t start = position;
    while (start > 0 && IsClosingMark(text[start])) --start;
    if (start > 0 && IsLowSurrogate(text[start])) --start;
    if (start > 0 && start < position && !IsClosingMark(text[start])) return start;
    return position > 0 ? position : text.size() - rest.size();
  }
  return text.size();
}

void TextLayout::PrepareTextLayout(std::u16string_view text) {
  text_.clear();
  colours_.clear();
  text_.reserve(text.size());
  while (!text.empty()) {
    if (const std::optional<ColourEscape> escape = LeadingColourEscape(text)) {
      if (const std::optional<gfx::Colour> colour = ColourOf(*escape)) colours_.push_back({text_.size(), *colour});
      text.remove_prefix(escape->length);
    } else {
      text_ += text.front() == u'\t' || text.front() == u'\r' ? u' ' : text.front();
      text.remove_prefix(1);
    }
  }
  TakeWideMarks(text_);
}

int TextLayout::NaturalWidth(const gfx::Paint& paint) const {
  int widest = 0;
  ForEachLine(paint, /*at_words=*/true, INT32_MAX,
              [&](const Line& line) { widest = std::max(widest, VisibleWidth(line, paint)); });
  return widest;
}

int TextLayout::CountTextLines(const gfx::Paint& paint, const TextFormat& format, int width) const {
  if (width <= 0) return 0;
  size_t count = 0;
  ForEachLine(paint, format.break_at_words || !format.multi_line, width, [&](const Line&) { ++count; });
  return gfx::Floor(static_cast<float>(count) * LineHeight(paint, format));
}

void TextLayout::DrawWrappedText(gfx::Canvas& canvas, const gfx::IntRect& box, const gfx::Paint& paint,
                                 const TextFormat& format, std::optional<size_t> caret) const {
  if (box.width() <= 0) return;
  std::vector<Line> lines = BreakLines(paint, format.break_at_words, box.width());
  const float line_height = LineHeight(paint, format);
  const size_t shown = LinesShown(std::max<size_t>(lines.size(), 1), box.height(), line_height, format);
  const int text_height = gfx::Floor(static_cast<float>(shown) * line_height);
  const int top = box.top + AlignmentOffset(format.v_align, box.height() - text_height);

  // The line after a final line feed takes no room, but the caret can stand on it.
  const bool open_ended = text_.empty() || (format.multi_line && shown == lines.size() && text_.back() == u'\n');
  lines.resize(std::min(shown, lines.size()));
  if (open_ended) lines.push_back({text_.size(), text_.size()});

  const int ascent = paint.typeface->Metrics(paint.text_size).ascent;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    const int line_top = top + gfx::Floor(static_cast<float>(i) * line_height);
    if (i > 0 && line_top >= box.bottom) break;
    const int left = box.left + AlignmentOffset(format.h_align, box.width() - VisibleWidth(line, paint));
    gfx::Point pen{static_cast<float>(left), static_cast<float>(line_top - ascent)};
    DrawLine(canvas, line, pen, paint);
    if (caret && HoldsCaret(line, *caret)) {
      pen.x += static_cast<float>(MeasureTextRun(Slice(line.begin, *caret), paint));
      DrawTextCaret(canvas, pen, PaintAt(*caret, paint));
      caret.reset();
    }
  }
}

TextLayout TextLayout::WithoutColours() const {
  TextLayout plain;
  plain.text_ = text_;
  return plain;
}

template <typename Visitor>
void TextLayout::ForEachLine(const gfx::Paint& paint, bool at_words, int width, Visitor visit) const {
  const auto fit = at_words ? FitTextWordBreak : FitTextHardBreak;
  for (size_t begin = 0; begin < text_.size();) {
    const Line line{begin, begin + fit(Slice(begin, text_.size()), paint, width)};
    visit(line);
    begin = line.end;
  }
}

std::vector<TextLayout::Line> TextLayout::BreakLines(const gfx::Paint& paint, bool at_words, int width) const {
  std::vector<Line> lines;
  ForEachLine(paint, at_words, width, [&](const Line& line) { lines.push_back(line); });
  return lines;
}

std::u16string_view TextLayout::Slice(size_t begin, size_t end) const { return {text_.data() + begin, end - begin}; }

// The blanks at a break hang beyond the line. Those that end the text count, since somebody may be typing them.
int TextLayout::VisibleWidth(const Line& line, const gfx::Paint& paint) const {
  std::u16string_view text = Slice(line.begin, line.end);
  if (line.end < text_.size() || text.ends_with(u'\n')) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  }
  return MeasureTextRun(text, paint);
}

gfx::Paint TextLayout::PaintAt(size_t position, gfx::Paint paint) const {
  for (const ColourChange& change : colours_) {
    if (change.position <= position) paint.colour = change.colour;
  }
  return paint;
}

// A caret just after the blank or line feed that ends a line belongs at the start of the next.
bool TextLayout::HoldsCaret(const Line& line, size_t caret) const {
  if (caret != line.end) return caret >= line.begin && caret < line.end;
  if (line.begin == line.end) return true;
  const char16_t last = text_[line.end - 1];
  return last != u'\n' && (last != u' ' || line.end == text_.size());
}

void TextLayout::DrawLine(gfx::Canvas& canvas, const Line& line, gfx::Point pen, const gfx::Paint& paint) const {
  size_t begin = line.begin;
  for (const ColourChange& change : colours_) {
    if (change.position <= begin || change.position >= line.end) continue;
    const std::u16string_view run = Slice(begin, change.position);
    canvas.DrawText(run, pen, PaintAt(begin, paint));
    pen.x += static_cast<float>(MeasureTextRun(run, paint));
    begin = change.position;
  }
  canvas.DrawText(Slice(begin, line.end), pen, PaintAt(begin, paint));
}

}  // namespace gui
