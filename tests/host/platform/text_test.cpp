/*
 * Checks the formatter's conversions, its bound on a fixed buffer, and the number readers, which
 * move the caller's text view past what they used.
 */
#include "platform/base/format.h"
#include "platform/base/number_text.h"
#include "tests/host/support/printers.h"

namespace {

TEST(Format, PrintsEachConversion) {
  constexpr Guid kGuid = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid;
  // Zero padding goes before the sign ("00-12"). An unknown conversion prints its letter, drops
  // its width and takes no argument ("z4"), while an argument of the wrong type is used up and
  // prints nothing.
  const std::pair<Text, TextView> cases[] = {
      {Format(u"%s|%a|%S|%c|%%", u"wide", "ascii", std::string("too"), u'\u00B0'), u"wide|ascii|too|\u00B0|%"},
      {Format(u"%05d|%5i|%*d", -12, 7, 3, 1), u"00-12|    7|  1"},
      {Format(u"%x|%lx|%04X", -1, -1, 0xAB), u"ffffffff|ffffffffffffffff|00AB"},
      {Format(u"%d|%ld", 0x1'FFFF'FFFF, INT64_MIN), u"-1|-9223372036854775808"},
      {Format(u"%g", kGuid), u"8be4df61-93ca-11d2-aa0d-00e098032b8c"},
      {Format(u"%G", kGuid), u"8BE4DF61-93CA-11D2-AA0D-00E098032B8C"},
      {Format(u"%r|%r", Status::kNotFound, Status::kInvalidLanguage), u"EFI_NOT_FOUND|Status Code(20)"},
      {Format(u"%r|%r", 0xE000'0000'0000'0002, 0xC000'0000'0000'0001), u"EFI_NOT_AVAILABLE_YET|EFI_DBE_EOF"},
      {Format(u"%5z%d", 4), u"z4"},
      {Format(u"[%s][%d][%s]%", 1, u"text"), u"[][][]"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Format, NeverWritesPastAFixedBuffer) {
  char16_t buffer[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(EngineSPrint(std::span(buffer, 1), u"abc"), 0u);
  // Three digits and the terminator fill the four units; the count leaves the terminator out.
  EXPECT_EQ(EngineSPrint(buffer, u"%d", 123456), 3u);
  EXPECT_EQ(TextView(buffer), u"123");
}

TEST(NumberText, ReadsDecimalsAndSaturates) {
  const std::tuple<TextView, int32_t, TextView> cases[] = {
      {u" \t-42;", -42, u";"},
      {u"+99999999999999999999999", INT32_MAX, u""},
      {u"-2147483649", INT32_MIN, u""},
      {u"m", 0, u"m"},
  };
  // The view is copied out of the table because the reader advances it.
  for (auto [text, value, rest] : cases) {
    EXPECT_EQ(EngineStrToInt(text), value);
    EXPECT_EQ(text, rest);
  }
}

TEST(NumberText, ReadsHexadecimalBuffersAndNames) {
  TextView text = u"1a2&";
  EXPECT_EQ(HexStringToBuffer(text), MakeBytes({0xA2, 0x01}));
  EXPECT_EQ(text, u"&");
  text = u"004100e900";
  // Four digits make one unit: 0041 and 00e9 are used, and the two digits left over stay in the
  // view.
  EXPECT_EQ(HexToUcs2Buffer(text), u"A\u00E9");
  EXPECT_EQ(text, u"00");
}

}  // namespace
