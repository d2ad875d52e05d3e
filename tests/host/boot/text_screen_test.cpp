/*
 * Draws into the text screen's buffer and checks what reaches a simulated console. Flush() returns
 * only what that one flush wrote, so some tests compare this transcript and others the rows that
 * the console ends up with. The message tests go through PostService() and read the rows without a
 * flush of their own.
 */
#include "boot/text/text_screen.h"

#include "boot/text/message_area.h"
#include "boot/text/text_drawing.h"
#include "boot/text/text_layout.h"
#include "tests/host/boot/boot_fixture.h"

namespace boot {
namespace {

class TextScreenTest : public BootTest {
 protected:
  TextScreenTest() {
    SetPostScreenStyle(PostScreenStyle::kText);
    EXPECT_OK(firmware.console.protocol()->SetMode(firmware.console.protocol(), 2));
    StartDriver();
  }

  // Returns what the flush wrote.
  std::string Flush() {
    firmware.console.transcript.clear();
    MarkScreenDirty();
    FlushScreenBuffer();
    return sim::Utf8(firmware.console.transcript);
  }

  std::string Row(size_t row) { return firmware.console.Row(row); }
};

TEST_F(TextScreenTest, AFlushWritesOnlyWhatChanged) {
  DrawString(0, 2, Text(60, u'a'), 0x17);
  DrawString(60, 2, u"twelve cells", 0x1F);
  // Columns 96 to 99 of row 30 end the last row, so the t falls in the bottom right cell and is
  // left out.
  DrawString(96, 30, u"last", kGreyOnBlack);
  Flush();
  EXPECT_EQ(Row(30), std::string(96, ' ') + "las") << "the last cell would scroll the console";
  EXPECT_EQ(Flush(), "");

  DrawString(30, 2, u"X", kKeepAttribute);
  EXPECT_EQ(Flush(), "X");
  DrawString(65, 2, u"Y", kKeepAttribute);
  EXPECT_EQ(Flush(), "twelvY cells");

  DrawString(20, 2, u"漢", kKeepAttribute);
  EXPECT_EQ(Flush(), "漢");
  // The wide glyph covered columns 20 and 21, so column 21 has to be sent again although its a was
  // never redrawn.
  DrawString(20, 2, u"b", kKeepAttribute);
  EXPECT_EQ(Flush(), "ba") << "the other half of the wide glyph must go too";
}

TEST_F(TextScreenTest, RestoringBringsBackWhatAPopupCovered) {
  DrawString(10, 5, u"underneath", kGreyOnBlack);
  auto saved = SaveScreenBuffer();
  // The box covers columns 9 to 16. Its shadow blanks 17 and 18, which held a and t, so only the h
  // in column 19 survives in row 5.
  DrawShadowedBox({9, 4, 8, 3}, 0x1F, {.frame = true, .shadow = true});
  DrawAlignedString(11, 14, 5, TextAlignment::kCenter, u"abcdef", kKeepAttribute);
  Flush();
  EXPECT_EQ(Row(4), "         ┌──────┐");
  EXPECT_EQ(Row(5), "         │ abc  │  h");
  EXPECT_EQ(firmware.console.AttributeAt({11, 5}), 0x1F);

  RestoreScreenBuffer(std::move(saved));
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(Row(5), "          underneath");
}

TEST_F(TextScreenTest, DrawingIsClippedToTheBuffer) {
  SetScreenSize({40, 128});
  ASSERT_EQ(ScreenRows(), 24u);
  DrawString(120, 23, Text(200, u'漢'), 0x1F);
  DrawBox({120, 20, 500, 500});
  FillScreenRect({SIZE_MAX, SIZE_MAX, 5, 5}, 0x1F);
  PutCell(u'x', kScreenCells);
  // Index 24 * 128 is the first cell below the last row, and 21 * 128 starts a row into which a
  // box running past column 127 would wrap.
  EXPECT_EQ(CurrentScreen()[24 * 128], kBlankCell);
  EXPECT_EQ(CurrentScreen()[21 * 128], kBlankCell);
}

TEST_F(TextScreenTest, EscapesChangeTheColourAndTakeNoCell) {
  // 1;33;44 gives bright yellow on blue, 0x1E. The next escape has no 1 and the brightness goes,
  // leaving red on black, 0x04. An escape without numbers returns to the 0x20 passed in.
  DrawString(0, 0, u"a\x1B[1;33;44mb\x1B[31;40mc\x1B[md", 0x20);
  Flush();
  EXPECT_EQ(Row(0), "abcd");
  size_t column = 0;
  for (const int attribute : {0x20, 0x1E, 0x04, 0x20})
    EXPECT_EQ(firmware.console.AttributeAt({column++, 0}), attribute);
}

TEST_F(TextScreenTest, Wrapping) {
  // The space at a break is dropped, a final newline adds no empty line, and a width of 0 still
  // takes one glyph per line. A line continued under a colour repeats the escape, so that it
  // carries its own colour.
  const struct {
    TextView text;
    size_t cells;
    std::vector<Text> lines;
  } cases[] = {
      {u"one two three", 7, {u"one two", u"three"}},
      {u"unbreakable", 5, {u"unbre", u"akabl", u"e"}},
      {u"a\r\nb\rc\n\nd\n", 9, {u"a", u"b", u"c", u"", u"d"}},
      {u"漢字漢", 5, {u"漢字", u"漢"}},
      {u"漢字", 0, {u"漢", u"字"}},
      {u"\x1B[31mred red \x1B[32mgreen", 5, {u"\x1B[31mred", u"\x1B[31mred", u"\x1B[32mgreen"}},
  };
  for (const auto& [text, cells, lines] : cases) EXPECT_EQ(WrapText(text, cells), lines) << sim::Utf8(text);
}

TEST_F(TextScreenTest, MessagesWrapAndScrollInsideTheirArea) {
  const size_t top = PostMessageArea().top;
  EXPECT_OK(PostService().ShowPostMessageEx(u"Memory: ", uefi::PostMessageMode::kStayOnLine));
  // The 8 cells of the first message and 72 dots fill a line of 80, so OK moves down.
  EXPECT_OK(PostService().ShowPostMessage((Text(72, u'.') + u"OK").c_str()));
  EXPECT_EQ(Row(top), "Memory: " + std::string(72, '.'));
  EXPECT_EQ(Row(top + 1), "OK");

  for (int i = 0; i < 40; ++i) EXPECT_OK(ShowPostMessage(Format(u"line %d", i)));
  EXPECT_EQ(Row(23), "line 38");
  EXPECT_EQ(Row(24), "line 39");
  EXPECT_EQ(Row(25), "");
  EXPECT_EQ(Row(top - 1), "");
}

// Another driver places its messages itself, and may have done so before the screen shrank.
TEST_F(TextScreenTest, TheMessageCursorStaysOnTheScreen) {
  uefi::PostScreenService& service = PostService();
  ASSERT_EQ(ScreenColumns(), 100u);
  ASSERT_EQ(ScreenRows(), 31u);
  EXPECT_EQ(service.SetPostCursor(100, 0), Status::kUnsupported);
  EXPECT_EQ(service.SetPostCursor(0, 31), Status::kUnsupported);
  EXPECT_OK(service.SetPostCursor(99, 30));

  // The stored position, column 99 and row 30, now lies outside and must be reported as the last
  // cell of the smaller screen.
  SetScreenSize({kFallbackRows, kFallbackColumns});
  size_t column = 0, row = 0;
  EXPECT_OK(service.GetPostCursor(&column, &row));
  EXPECT_EQ(column, kFallbackColumns - 1);
  EXPECT_EQ(row, kFallbackRows - 1);
  EXPECT_EQ(service.GetPostCursor(nullptr, &row), Status::kInvalidParameter);
}

TEST_F(TextScreenTest, MessagesAreRefusedWhileSetupHasTheScreen) {
  EXPECT_EQ(PostService().ShowPostMessageEx(u"Memory: ", uefi::PostMessageMode{0}), Status::kUnsupported);
  const size_t top = PostMessageArea().top;
  State().post_messages_enabled = false;
  EXPECT_EQ(PostService().ShowPostMessage(u"late"), Status::kUnsupported);
  EXPECT_EQ(PostService().ShowPostMessageEx(u"late", uefi::PostMessageMode::kStayOnLine), Status::kUnsupported);
  EXPECT_EQ(Row(top), "");
}

}  // namespace
}  // namespace boot
