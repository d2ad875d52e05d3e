/*
 * Checks how values turn into text and storage and back, how markup in option texts is parsed, and
 * how layouts combine. The conversion tests run tables of cases in which the kind decides the
 * width and sign of a number and an empty Value stands for no result. Nothing here needs a widget
 * or a screen.
 */
#include "gui/widgets/value.h"

#include <gtest/gtest.h>

#include "gui/widgets/attributes.h"
#include "gui/widgets/option_text.h"
#include "tests/host/support/printers.h"

namespace gui {
namespace {

using enum ValueKind;
using enum NumberDisplay;

// The kind cuts the number to its width before the display applies: 0x1FF as kUint8 keeps the low
// eight bits, 255, and 0xFF as kInt8 is -1. A checkbox shows 1 for any of its set values, here 2.
TEST(Value, BecomesText) {
  const uefi::Time time{.year = 2024, .month = 12, .day = 1, .hour = 9, .minute = 5, .second = 30};
  const struct {
    Value value;
    ValueKind kind;
    NumberDisplay display;
    Text text;
  } cases[] = {
      {0xFF, kInt8, kSignedDecimal, u"-1"},
      {0x1FF, kUint8, kSignedDecimal, u"255"},
      {-1, kUint64, kUnsignedDecimal, u"18446744073709551615"},
      {-1, kUint64, kHexadecimal, u"FFFFFFFFFFFFFFFF"},
      {INT64_MIN, kInt64, kSignedDecimal, u"-9223372036854775808"},
      {2, kCheckbox, kSignedDecimal, u"1"},
      {time, kDate, kSignedDecimal, u"12/01/2024"},
      {time, kTime, kSignedDecimal, u"09:05:30"},
      {time, kHoursMinutes, kSignedDecimal, u"09:05"},
      {{}, kUint8, kSignedDecimal, u""},
  };
  for (const auto& [value, kind, display, text] : cases) EXPECT_EQ(ValueToText(value, kind, display), text);
}

// Reading skips leading spaces and stops at the first character that is no digit, and an empty
// text counts as 0. Numbers one above the largest of their 64-bit kind give no value instead of
// wrapping, and so does a hexadecimal text with a prefix.
TEST(Value, IsReadFromText) {
  const struct {
    TextView text;
    ValueKind kind;
    NumberDisplay display;
    Value value;
  } cases[] = {
      {u"  -42", kInt32, kSignedDecimal, -42},
      {u"12abc", kUint8, kUnsignedDecimal, 12},
      {u"", kUint8, kUnsignedDecimal, 0},
      {u"1a", kUint8, kHexadecimal, 26},
      {u"0x1A", kUint8, kHexadecimal, {}},
      {u"18446744073709551616", kUint64, kUnsignedDecimal, {}},
      {u"9223372036854775808", kInt64, kSignedDecimal, {}},
      {u"1", kCheckbox, kSignedDecimal, {}},
  };
  for (const auto& [text, kind, display, value] : cases)
    EXPECT_EQ(TextToValue(text, kind, display), value) << Narrow(text);
}

TEST(Value, AStoredTextNeedsNoTerminator) {
  // Four characters of two bytes each fill all 8 bytes, so reading must stop at the end of the
  // storage. "Ab" leaves room and must end at the zeros instead.
  const Bytes stored = Value(u"Full").ToStorage(8);
  EXPECT_EQ(Value::FromStorage(kText, stored), Value(u"Full"));
  EXPECT_EQ(Value::FromStorage(kText, Value(u"Ab").ToStorage(8)), Value(u"Ab"));
  // Two bytes keep only the low 16 bits of 0x12345.
  EXPECT_EQ(Value::FromStorage(kUint16, Value(0x12345).ToStorage(2)), Value(0x2345));
}

TEST(OptionText, LengthFieldsAreNotTrusted) {
  // The length field claims far more than the string holds, yet the text after the bracket is
  // found. Lower-case digits count as zero here, so the background FF00ff00 is read as 0xFF000000.
  const auto coloured = ParseColouredOption(u"[:C:FF:FFFF0000:FF00ff00]Hi");
  ASSERT_TRUE(coloured);
  EXPECT_EQ(Text(coloured->text), u"Hi");
  EXPECT_EQ(coloured->colour, 0xFFFF0000);
  EXPECT_EQ(coloured->background, 0xFF000000);
  EXPECT_FALSE(ParseColouredOption(u"[:C:05:FF"));

  EXPECT_EQ(Text(ParseStatus({{u"a", u"b", u"[:X:40:R----]Hot"}})->text), u"Hot");
  // A complete status entry at the end is not a choice, which leaves 2. The unfinished "[:" is
  // taken as an ordinary option and counted.
  EXPECT_EQ(CountChoices({{u"a", u"b", u"[:N:00:R----]"}}), 2u);
  EXPECT_EQ(CountChoices({{u"a", u"b", u"[:"}}), 3u);
}

TEST(Layout, TheRightSideOfASumHolds) {
  // Box has already set X to 1, and the -7 added later replaces it. A look without a colour of its
  // own yields nothing from Get, not the normal colour.
  constexpr Layout kLayout = Box(1, 2, 3, 4) + attr::TextColour(5) + attr::TextColour.Focused(6) + attr::X(-7);
  EXPECT_EQ(kLayout.Get(attr::X), -7);
  EXPECT_EQ(kLayout.Get(attr::TextColour), 5u);
  EXPECT_EQ(kLayout.Get(attr::TextColour, Look::kFocused), 6u);
  EXPECT_EQ(kLayout.Get(attr::TextColour, Look::kHovered), std::nullopt);
}

}  // namespace
}  // namespace gui
