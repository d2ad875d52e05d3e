/*
 * Lays out a keypad or a whole keyboard as rectangles in picture pixels, finds the cap under a
 * point, and paints them all. The constructor does the whole layout: BeginRow opens a row, Add
 * places caps from left to right, and the two grow the picture's size as they go. A cap's place
 * therefore depends on the calls before it. Find and Draw only read the result, and an index from
 * Find names the same cap in Draw.
 */
#include "board/screen_keyboard/key_caps.h"

#include <algorithm>

#include "platform/gfx/canvas.h"

namespace board {
namespace {

// Widths are counted in quarters of an ordinary key.
constexpr int kQuarter = 9;
constexpr int kOrdinary = 4;
constexpr int kRowHeight = 32;
constexpr int kMargin = 4;
constexpr int kGap = 2;  // On each side of a key.
constexpr float kCornerRadius = 3;
constexpr int kCharacterSize = 16;
constexpr int kWordSize = 13;

constexpr gfx::Colour kPlate = 0xFF1C1D1E;
constexpr gfx::Colour kCap = 0xFF38393A;
constexpr gfx::Colour kHoveredCap = 0xFF55575A;
constexpr gfx::Colour kLitCap = 0xFF1CECFE;

constexpr uefi::InputKey Character(char16_t character) { return {uefi::kScanNull, character}; }
constexpr uefi::InputKey Scan(uint16_t scan_code) { return {scan_code, 0}; }

void DrawLabel(gfx::Canvas& canvas, const KeyCap& cap, gfx::Typeface& typeface, gfx::Colour colour) {
  const int size = cap.label.size() == 1 ? kCharacterSize : kWordSize;
  const gfx::FontMetrics metrics = typeface.Metrics(size);
  const int x = cap.place.left + (cap.place.width() - typeface.Measure(cap.label, size)) / 2;
  const int y = cap.place.top + (cap.place.height() - metrics.ascent - metrics.descent) / 2;
  canvas.DrawText(cap.label, {static_cast<float>(x), static_cast<float>(y)},
                  {.colour = colour, .typeface = &typeface, .text_size = size});
}

}  // namespace

KeyCaps::KeyCaps(uefi::InputMode mode, bool shifted) : shifted_(shifted), height_(2 * kMargin) {
  if (mode == uefi::InputMode::kDecimal) {
    LayOutKeypad();
  } else {
    LayOutKeyboard();
  }
}

void KeyCaps::LayOutKeypad() {
  BeginRow();
  AddCharacters(u"789");
  Add(u"Back", Character(uefi::kCharBackspace), 7);
  BeginRow();
  AddCharacters(u"456");
  Add(u"+", Character(u'+'), 7);
  BeginRow();
  AddCharacters(u"123");
  Add(u"-", Character(u'-'), 7);
  BeginRow();
  Add(u"0", Character(u'0'), 3 * kOrdinary);
  Add(u"Enter", Character(uefi::kCharCarriageReturn), 7);
}

// Every row comes to 58 quarters, which keeps the right edge straight: 13 * 4 + 6 in the first, 9
// + 10 * 4 + 9 in the fourth. The picture is 58 * 9 + 2 * 4 = 530 pixels wide and 5 * 32 + 2 * 4 =
// 168 high.
void KeyCaps::LayOutKeyboard() {
  BeginRow();
  AddCharacters(u"`1234567890-=", u"~!@#$%^&*()_+");
  Add(u"Back", Character(uefi::kCharBackspace), 6);
  BeginRow();
  Add(u"Tab", Character(uefi::kCharTab), 6);
  AddCharacters(u"qwertyuiop[]\\", u"QWERTYUIOP{}|");
  BeginRow();
  Add(u"Esc", Scan(uefi::kScanEscape), 7);
  AddCharacters(u"asdfghjkl;'", u"ASDFGHJKL:\"");
  Add(u"Enter", Character(uefi::kCharCarriageReturn), 7);
  BeginRow();
  // The empty key is what IsShift recognises.
  Add(u"Shift", {}, 9);
  AddCharacters(u"zxcvbnm,./", u"ZXCVBNM<>?");
  Add(u"Shift", {}, 9);
  BeginRow(13);
  Add(u"", Character(u' '), 28);
  next_x_ += 9 * kQuarter;
  Add(u"←", Scan(uefi::kScanLeft), kOrdinary);
  Add(u"→", Scan(uefi::kScanRight), kOrdinary);
}

void KeyCaps::BeginRow(int indent) {
  next_x_ = kMargin + indent * kQuarter;
  height_ += kRowHeight;
}

void KeyCaps::Add(std::u16string_view label, uefi::InputKey key, int quarters) {
  // height_ already counts this row and both margins, so the first row starts at 40 - 4 - 32 = 4.
  const auto place = gfx::IntRect::FromXywh(next_x_, height_ - kMargin - kRowHeight, quarters * kQuarter, kRowHeight);
  caps_.push_back({place, std::u16string(label), key});
  next_x_ = place.right;
  width_ = std::max(width_, place.right + kMargin);
}

void KeyCaps::AddCharacters(std::u16string_view plain, std::u16string_view shifted) {
  for (const char16_t character : shifted_ && !shifted.empty() ? shifted : plain) {
    // The label is a view of the loop variable, good for this pass only; Add copies it into the
    // cap's own string.
    Add({&character, 1}, Character(character), kOrdinary);
  }
}

std::optional<size_t> KeyCaps::Find(int x, int y) const {
  for (size_t index = 0; index < caps_.size(); ++index) {
    // Neighbouring places touch, since kGap is taken off only in painting, so a point between two
    // painted caps still hits one. The margins and the hole before the arrows hit none.
    if (caps_[index].place.Contains(x, y)) return index;
  }
  return std::nullopt;
}

std::optional<gfx::Bitmap> KeyCaps::Draw(gfx::Typeface* typeface, std::optional<size_t> hovered, bool pressed) const {
  std::optional<gfx::Bitmap> picture = gfx::Bitmap::Create(width_, height_, kPlate);
  if (!picture) return std::nullopt;
  gfx::Canvas canvas(*picture);
  for (size_t index = 0; index < caps_.size(); ++index) {
    const KeyCap& cap = caps_[index];
    // Shift shows the state of the layout, not of the button. An empty `hovered` equals no index,
    // so then no other cap is lit.
    const bool lit = cap.IsShift() ? shifted_ : pressed && index == hovered;
    const gfx::Colour face = lit ? kLitCap : index == hovered ? kHoveredCap : kCap;
    canvas.DrawRoundRect(gfx::ToRect(cap.place.Inset(kGap)), kCornerRadius, {.colour = face, .anti_alias = true});
    if (typeface != nullptr) DrawLabel(canvas, cap, *typeface, lit ? gfx::kBlack : gfx::kWhite);
  }
  return picture;
}

}  // namespace board
