/*
 * Checks how a text label sizes and paints itself, and how the font table chooses, falls back and
 * prepares fonts ahead of time. The font tests tell faces apart by measuring characters, since a
 * fallback returns a usable face and no error. Several of them take the font files out of the
 * flash between two steps, so that whatever still works must have been kept in memory. The font
 * table is shared by the whole process, so they clear it where they need a known start.
 */
#include "gui/text/text_label.h"

#include <algorithm>

#include "gui/text/font_table.h"
#include "tests/host/support/gui_assets.h"
#include "tests/host/support/printers.h"
#include "tests/sim/firmware.h"

namespace gui {
namespace {

class TextLabelTest : public testing::Test {
 protected:
  TextLabelTest() {
    support::InstallGuiAssets();
    parent_->SetSize(100, 200);
  }

  // Its characters are 12 pixels wide, and its lines 24 high.
  CTextLabel& MakeLabel() {
    CTextLabel& label = Create<CTextLabel>(*parent_);
    label.EditStyle().font = kMonospacedFont;
    label.EditStyle().text_size = 20;
    label.GetView().SetSize(60, 50);
    return label;
  }

  // The machine is a member, so it exists before the constructor's body puts the assets into its
  // flash.
  sim::Firmware firmware_;
  Ref<CView> parent_ = MakeRef<CView>();
};

TEST_F(TextLabelTest, SizesItsViewAsTheFitFlagsAsk) {
  // The seven characters of "abc def" take 7 * 12 = 84 pixels, plus an inset of 2 on each side.
  // One line takes 24, plus two insets of 3 and 4 pixels more, hence the 10. The escape sequence
  // takes no room, so "abc" with its 36 is the widest line of the second case. A shadow adds 8
  // each way. Fitting only the height keeps the width of 60, too narrow for 84, so the text wraps
  // into two lines.
  const struct {
    void (CView::*fit)(bool);
    TextView text;
    bool shadow;
    int width;
    int height;
  } cases[] = {
      {&CView::SetFitToChildren, u"abc def", false, 84 + 4, 24 + 10},
      {&CView::SetFitToChildren, u"abc\r\n\x1B[;31;mde", false, 36 + 4, 48 + 10},
      {&CView::SetFitToChildren, u"abc", true, 36 + 4 + 8, 24 + 10 + 8},
      {&CView::SetFitHeight, u"abc def", false, 60, 48 + 10},
      {&CView::SetFitWidth, u"abc def", false, 84 + 4, 50},
  };
  for (const auto& [fit, text, shadow, width, height] : cases) {
    CTextLabel& label = MakeLabel();
    label.EditStyle().inset_x = 2;
    label.EditStyle().inset_y = 3;
    CView& view = label.GetView();
    (view.*fit)(true);
    view.SetShadowEnabled(shadow);
    label.SetText(text);
    EXPECT_EQ(std::pair(view.GetWidth(), view.GetHeight()), std::pair(width, height)) << Narrow(text);
  }
}

TEST_F(TextLabelTest, PaintsItsOwnCopyOfTheTextOverItsShadow) {
  CTextLabel& label = MakeLabel();
  label.GetView().SetForegroundColour(0xFF00FF00);
  label.GetView().SetShadowEnabled(true);
  label.EditStyle().shadow_colour = 0xFFFF0000;
  // The temporary is gone after this statement, so a label that kept only a view would paint from
  // freed memory.
  label.SetText(Text(u"H"));

  gfx::Bitmap bitmap = *gfx::Bitmap::Create(60, 50);
  gfx::Canvas canvas(bitmap);
  label.Paint(canvas);
  // Text is pure green and shadow pure red, so one colour channel is enough to find the bounds of
  // either.
  const auto extent = [&](uint8_t (*channel)(gfx::Colour)) {
    gfx::IntRect ink;
    for (int y = 0; y < bitmap.height(); ++y) {
      for (int x = 0; x < bitmap.width(); ++x) {
        if (channel(bitmap.At(x, y)) != 0) ink = ink.Union(gfx::IntRect::FromXywh(x, y, 1, 1));
      }
    }
    return ink;
  };
  const gfx::IntRect text = extent(gfx::GreenOf);
  // The bitmap is 50 high, so text in the middle has its centre at 25, give or take a pixel of
  // rounding.
  EXPECT_NEAR((text.top + text.bottom) / 2, 25, 1);
  // The shadow is moved by 2 and then grown by 2 on each side: text from 10 to 20 casts one from
  // 10 to 24.
  EXPECT_EQ(extent(gfx::RedOf), text.Offset(2, 2).Outset(2));
}

bool Monospaced(gfx::Typeface& face) { return face.Measure(u"i", 20) == face.Measure(u"W", 20); }
// U+FFFF is no character, so it measures as a missing glyph does. A font without the Cyrillic
// letter gives both the same width.
bool HasCyrillic(gfx::Typeface& face) { return face.Measure(u"Ж", 20) != face.Measure(u"\uFFFF", 20); }

TEST_F(TextLabelTest, FontsFallBackToTheFirstLoadedAndThenToTheBuiltInOne) {
  FontTable& fonts = FontTable::Instance();
  // The addresses are compared, so it has to be the very same face and not just one that looks
  // alike.
  EXPECT_EQ(&fonts.Find(Guid{}), &fonts.Find(kTextFont));
  EXPECT_TRUE(HasCyrillic(fonts.Find(kListFont)));

  firmware_.flash.RemoveFile(kTextFont);
  firmware_.flash.AddRawSection(kTextFont, AsciiBytes("not a font"));
  fonts.LoadFrontEndFonts();
  // With the text font unreadable, the monospaced one takes its place. That also shows that it
  // loads before the list font, which is proportional.
  EXPECT_TRUE(Monospaced(fonts.Find(kTextFont)));

  // With an empty table even the monospaced font's GUID gives the built-in face, which is
  // proportional and has no Cyrillic.
  fonts.Clear();
  EXPECT_FALSE(Monospaced(fonts.Find(kMonospacedFont)));
  EXPECT_FALSE(HasCyrillic(fonts.Find()));
}

TEST_F(TextLabelTest, FontsReadAheadServeTheNextRunAndNothingBefore) {
  FontTable& fonts = FontTable::Instance();
  // The fixture has already loaded the fonts, and they would hide what reading ahead does.
  fonts.Clear();
  int reads = 0;
  while (fonts.ReadAhead()) ++reads;
  // One call for each of the three fonts; the fourth finds nothing left and ends the loop.
  EXPECT_EQ(reads, 3);
  // What has been read ahead is not in use yet: until the table is loaded, the built-in face still
  // answers.
  EXPECT_FALSE(HasCyrillic(fonts.Find()));

  // With the files gone, only what was read ahead can supply the fonts.
  for (const Guid& font : {kTextFont, kMonospacedFont, kListFont}) firmware_.flash.RemoveFile(font);
  fonts.LoadFrontEndFonts();
  EXPECT_TRUE(HasCyrillic(fonts.Find(kTextFont)));
  EXPECT_TRUE(Monospaced(fonts.Find(kMonospacedFont)));
}

TEST_F(TextLabelTest, GlyphsRenderedAheadServeTheNextRunAndComeBeforeTheOtherFonts) {
  FontTable& fonts = FontTable::Instance();
  // The size 13 stands here twice, so the list also holds a duplicate.
  const int sizes[] = {13, 14, 13};
  const auto prepare = [&](int steps) {
    fonts.Clear();
    // A failed assertion leaves only this lambda. The test is marked as failed but goes on.
    for (int step = 0; step < steps; ++step) ASSERT_TRUE(fonts.ReadAhead(sizes));
  };

  // The text font, then a pass of glyphs at the first size, the most used letters first: the other fonts wait.
  prepare(2);
  for (const Guid& font : {kTextFont, kMonospacedFont, kListFont}) firmware_.flash.RemoveFile(font);
  fonts.LoadFrontEndFonts();
  EXPECT_TRUE(HasCyrillic(fonts.Find(kTextFont)));
  EXPECT_TRUE(fonts.Find(kTextFont).HasGlyph(U'e', 13));
  // Only a glyph already rendered counts, so the rarer character is still missing after one pass.
  EXPECT_FALSE(fonts.Find(kTextFont).HasGlyph(U'~', 13));
  // The monospaced font had not been read when its file went, so its GUID falls back to the text
  // font.
  EXPECT_FALSE(Monospaced(fonts.Find(kMonospacedFont)));

  // Puts back the files removed above. It also loads the table, which is why the table is cleared
  // again.
  support::InstallGuiAssets();
  fonts.Clear();
  int steps = 0;
  while (fonts.ReadAhead(sizes)) ++steps;
  // A pass renders a few glyphs, so that the keys are read between them.
  EXPECT_GT(steps, 20);
  fonts.LoadFrontEndFonts();
  gfx::Typeface& text = fonts.Find(kTextFont);
  // The space and the tilde are the two ends of printable ASCII, and the others lie between them.
  // Each must be ready at both sizes.
  for (const char32_t character : {U' ', U'0', U'A', U'g', U'~'}) {
    EXPECT_TRUE(text.HasGlyph(character, 13) && text.HasGlyph(character, 14)) << static_cast<int>(character);
  }
  // The limits of the preparation: no size that was not asked for, no letter beyond ASCII, and no
  // glyphs for the list font.
  EXPECT_FALSE(text.HasGlyph(U'~', 15));
  EXPECT_FALSE(text.HasGlyph(U'\u00E9', 14));
  EXPECT_FALSE(fonts.Find(kListFont).HasGlyph(U'A', 14));
  EXPECT_TRUE(Monospaced(fonts.Find(kMonospacedFont)));
}

}  // namespace
}  // namespace gui
