/*
 * Changes a tree of views and then looks at what reached the simulated screen: its pixels, and how
 * many of them were sent. Settle or DrawAfter has to come between a change and a look at the
 * screen, since the views are drawn there and not in the setters. Other tests read the views' own
 * geometry, surfaces and paint counts. Reopen starts a new session, which a new screen mode needs,
 * and views of the old session are gone after it.
 */
#include <random>

#include "gui/core/layout_scale.h"
#include "gui/render/frame_buffer.h"
#include "gui/render/render_root.h"
#include "tests/host/support/desktop_fixture.h"
#include "tests/host/toolkit/probe.h"

namespace gui {
namespace {

constexpr gfx::Colour kRed = 0xFFFF0000;
constexpr gfx::Colour kBlue = 0xFF0000FF;

class RenderTest : public support::DesktopTest {
 protected:
  // The first Settle sends whatever is still pending, so that the counter, cleared after it, holds
  // the pixels of `change` alone.
  size_t PixelsSentBy(const std::function<void()>& change) {
    Settle();
    firmware.screen.traffic = {};
    change();
    Settle();
    return firmware.screen.traffic.pixels;
  }
};

// Draws random changes the usual way, repainting only what they touched, and then draws the same
// tree from nothing. Both pictures must be equal to the pixel; a difference means that some change
// marked too little of the screen.
TEST_F(RenderTest, AfterAnyChangesTheScreenEqualsAFullRepaint) {
  constexpr int kWidth = 160, kHeight = 120;
  firmware.screen.SetModes({{kWidth, kHeight}});
  Reopen();
  // The fixed seed repeats the same sequence in each run of a build, so a failing round can be
  // reached again.
  std::mt19937 random(7);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
  // Two colours in three are translucent, with at least 0x40 of alpha from the OR; the third is
  // opaque. Both kinds matter, since an opaque view can hide what lies under it.
  const auto colour = [&] { return static_cast<gfx::Colour>(random()) | (pick(0, 2) ? 0x40000000 : 0xFF000000); };

  // Weak, because removing a view takes its children along, and they may be in this list too.
  std::vector<Weak<CView>> views;
  const auto add = [&](CView& parent) {
    auto& probe = Create<Probe>(parent, pick(-20, 90), pick(-20, 70), pick(1, 90), pick(1, 70));
    // The ink is picked once, at the capture. Picked inside the handler it would differ from paint
    // to paint, and the full repaint could never match.
    probe.on_paint = [ink = colour()](gfx::Canvas& canvas) { canvas.DrawRect({3, 3, 25, 12}, {.colour = ink}); };
    probe.GetView().SetBackgroundColour(colour());
    views.emplace_back(&probe.GetView());
    views.emplace_back(&AddBox(parent, pick(-20, 90), pick(-20, 70), pick(1, 90), pick(1, 70), colour()));
  };
  // `add` is one of the changes and takes any view as the parent, which is how the tree grows
  // deep.
  const std::vector<std::function<void(CView&)>> changes = {
      add,
      [&](CView& view) {
        view.SetPosition({pick(-40, kWidth), pick(-40, kHeight)});
      },
      [&](CView& view) {
        // Small moves, so that the old and the new place mostly overlap.
        view.SetPosition(view.GetPosition() + Position{pick(-5, 5), pick(-5, 5)});
      },
      [&](CView& view) { view.SetSize(pick(0, 120), pick(0, 90)); },
      [&](CView& view) { view.SetVisible(pick(0, 2) != 0); },
      [&](CView& view) { view.SetAlpha(static_cast<uint8_t>(std::min(pick(0, 400), 255))); },
      [&](CView& view) { view.SetRotation(pick(0, 1) * pick(-180, 180)); },
      [&](CView& view) {
        view.SetPivot({pick(0, 40), pick(0, 40)});
      },
      [&](CView& view) { view.SetClipChildren(pick(0, 1) != 0); },
      [&](CView& view) { view.SetFlatten(pick(0, 2) == 0); },
      [&](CView& view) { view.SetBlurBehind(pick(0, 9) == 0); },
      [&](CView& view) { view.SetBackgroundColour(colour()); },
      [&](CView& view) { pick(0, 1) ? view.Raise() : view.Lower(); },
      [&](CView& view) { view.RemoveFromParent(); },
  };

  CRenderRoot::Instance().InvalidateScreen();
  for (int round = 0; round < 300; ++round) {
    for (int count = pick(1, 3); count > 0; --count) {
      std::erase_if(views, [](const Weak<CView>& view) { return !view; });
      // Also keeps the list from being empty, which the remainder in the next line needs.
      if (views.size() < 8) add(desktop());
      changes[random() % changes.size()](*views[random() % views.size()]);
    }
    DrawAfter();
    const std::vector<uint32_t> patched = firmware.screen.pixels();
    // Dropping the surfaces makes the second drawing paint their content anew; invalidating alone
    // could reuse a stale surface and hide the mistake.
    CRenderRoot::Instance().GetRootView()->DropSurfaces();
    CRenderRoot::Instance().InvalidateScreen();
    DrawAfter();
    ASSERT_TRUE(patched == firmware.screen.pixels()) << "in round " << round;
  }
}

TEST_F(RenderTest, OnlyWhatChangedGoesToTheDisplay) {
  AddBox(desktop(), 0, 0, 1024, 768, kBlue);
  CView& viewport = AddBox(desktop(), 100, 100, 50, 40, kRed);
  viewport.SetClipChildren(true);
  CView& tall = AddBox(viewport, 0, 0, 50, 5000, 0x80FFFFFF);

  EXPECT_EQ(PixelsSentBy([] {}), 0u);
  // The pointer's picture is 32 by 32 pixels, sent once for the place it leaves and once for the
  // place it takes.
  EXPECT_EQ(PixelsSentBy([&] { firmware.input.MovePointer(700, 600); }), 2u * 32 * 32);
  // The view is 5000 pixels high, but its parent clips it to 50 by 40.
  EXPECT_EQ(PixelsSentBy([&] { tall.SetY(-30); }), 50u * 40);
  // Each setter is given the value that already holds, so nothing may be marked.
  EXPECT_EQ(PixelsSentBy([&] { tall.SetY(-30), tall.SetVisible(true), viewport.SetBackgroundColour(kRed); }), 0u);
}

// The probe lies under an opaque page and the row below the screen's lower edge, so neither may
// paint. The page has only a background colour and needs no surface for that.
TEST_F(RenderTest, ViewsHaveASurfaceOnlyWhileTheyNeedOne) {
  auto& covered = Create<Probe>(desktop(), 0, 0, 200, 200);
  covered.GetView().SetHasContent(true);
  CView& page = AddBox(desktop(), 0, 0, 1024, 768, kBlue);
  auto& row = Create<Probe>(page, 0, 800, 200, 20);
  row.GetView().SetHasContent(true);
  Settle();
  EXPECT_EQ(covered.paints + row.paints, 0);
  EXPECT_EQ(page.GetSurface(), nullptr);

  // The row comes into sight and then moves once more; the second place is served from the surface
  // of the first paint.
  for (const int y : {700, 600}) row.GetView().SetY(y), Settle();
  EXPECT_EQ(row.paints, 1);
  // With a height of 20, this puts the row just above the screen, and its surface is given up.
  row.GetView().SetY(-20);
  Settle();
  EXPECT_EQ(row.GetView().GetSurface(), nullptr);
}

// The group does not clip, so its empty size must cut off neither the drawing nor the hit test of
// its child.
TEST_F(RenderTest, AViewOfNoSizeStillShowsWhatItHolds) {
  CView& group = Place(desktop().AddChild(), 10, 10, 0, 0);
  auto& probe = Create<Probe>(group, 0, 0, 20, 20);
  probe.GetView().SetBackgroundColour(kRed);
  Settle();
  EXPECT_EQ(firmware.screen.Pixel(15, 15), kRed);
  EXPECT_EQ(CDesktop::Instance().GetView().HitTest(15, 15, /*responsive_only=*/true), &probe.GetView());
}

TEST_F(RenderTest, ARedrawAskedForWhilePaintingIsNotLost) {
  auto& probe = Create<Probe>(desktop(), 0, 0, 10, 10);
  probe.GetView().SetHasContent(true);
  probe.on_paint = [&](gfx::Canvas& canvas) {
    canvas.DrawColour(probe.paints == 1 ? kRed : kBlue);
    // Marks the view in the middle of its own first paint. If the mark were cleared after the
    // paint, the blue one would never come.
    if (probe.paints == 1) probe.GetView().MarkDirty();
  };
  Settle();
  EXPECT_EQ(firmware.screen.Pixel(5, 5), kBlue);
}

TEST_F(RenderTest, AlphasMultiplyAndApplyOnceToAFlattenedView) {
  for (const bool flatten : {false, true}) {
    CView& parent = Place(desktop().AddChild(), 0, 0, 20, 20);
    parent.SetFlatten(flatten);
    parent.SetAlpha(128);
    AddBox(parent, 0, 0, 10, 10, kRed).SetAlpha(128);
    Settle();
    // 128 * 128 / 255 is 64, or 0x40, over black. Flattened, the child takes its alpha within the
    // group and the group takes its own once; a further factor would leave 0x20.
    EXPECT_EQ(firmware.screen.Pixel(5, 5), 0xFF400000) << flatten;
    parent.RemoveFromParent();
  }
}

TEST_F(RenderTest, ManySeparateChangesBecomeTheWholeScreen) {
  EXPECT_EQ(PixelsSentBy([&] {
              // One box more than the region can hold, with a free column between neighbours so
              // that no two of them touch.
              for (int i = 0; i <= static_cast<int>(DirtyRegion::kCapacity); ++i)
                AddBox(desktop(), 2 * i, 0, 1, 1, kRed);
            }),
            1024u * 768);
  EXPECT_EQ(firmware.screen.Count(kRed), DirtyRegion::kCapacity + 1);
}

// No frame is drawn in between, as that would write the views over the fill.
TEST_F(RenderTest, ACaptureCanBePutBack) {
  firmware.screen.Fill(kRed);
  CFrameBuffer::Instance().Capture();
  firmware.screen.Fill(kBlue);
  CFrameBuffer::Instance().FlushAll();
  EXPECT_EQ(firmware.screen.Count(kRed), 1024u * 768);
}

TEST_F(RenderTest, ViewsAlignFitAndKeepInside) {
  CView& parent = Place(desktop().AddChild(), 10, 10, 101, 60);
  CView& child = Place(parent.AddChild(), 0, 0, 50, 20);
  child.SetMarginY(4);
  child.SetHAlign(Align::kCentre);
  child.SetVAlign(Align::kEnd);
  // Across, (101 - 50) / 2 = 25, and 10 for the parent. Down, 60 - 20 - 4 of margin = 36, and 10
  // again.
  EXPECT_EQ(child.GetAbsPosition(), (Position{35, 46}));
  parent.SetWidth(200);
  EXPECT_EQ(child.GetX(), 75);

  CView& fitted = desktop().AddChild();
  fitted.SetFitToChildren(true);
  fitted.SetInsets(5, 5);
  Place(fitted.AddChild(), 60, 7, 40, 3);
  // The child reaches 60 + 40 = 100, and the insets add 5 on either side. They do not count for
  // the height, which ends with the child at 7 + 3.
  EXPECT_EQ(fitted.GetBounds(), (gfx::IntRect{0, 0, 110, 10}));

  CView& follower = Place(desktop().AddChild(), 1000, -5, 10, 10);
  follower.SetKeepInside(true);
  follower.SetWidth(100);
  // Growing to 100 pushes the view back to 1024 - 100, and the negative y becomes 0.
  EXPECT_EQ(follower.GetPosition(), (Position{924, 0}));
  // From here on the position counts from the child, whose top is at 46.
  follower.SetOrigin(&child);
  EXPECT_EQ(follower.GetAbsY(), 46);
}

TEST_F(RenderTest, TheTooltipGrowsWithItsTextAndStaysOnTheScreen) {
  CTooltip& tooltip = CDesktop::Instance().GetTooltip();
  Place(tooltip.GetView(), 900, 100, 140, 25).SetVisible(true);
  tooltip.SetTooltipText(u"One line");
  const int one_line = tooltip.GetView().GetHeight();
  tooltip.SetTooltipText(u"Temperature: 25°C\nFan Power Duty: 60%");
  Settle();
  // 900 + 140 would pass the right edge, so x becomes 1024 - 140. The second line adds 16 to the
  // height.
  EXPECT_EQ(tooltip.GetView().GetBounds(), gfx::IntRect::FromXywh(884, 100, 140, one_line + 16));
  EXPECT_GT(firmware.screen.Count(gfx::kWhite, 884, 100, 140, one_line), 2000u);
}

TEST_F(RenderTest, ASessionLeavesNothingBehindAndTheNextHasItsOwnScale) {
  const Weak<CView> view = &Create<Probe>(desktop(), 0, 0, 10, 10).GetView();
  CFocusManager::Instance().AddFocusable(*view, true);
  CFocusManager::Instance().FocusFirst();
  firmware.screen.SetModes({{1280, 1024}});
  Reopen();
  EXPECT_FALSE(view);
  EXPECT_EQ(CFocusManager::Instance().MoveFocus(FocusMove::kFirst), nullptr);
  // The scales are 1280 / 1024 = 1.25 and 1024 / 768 = 1.33. -12.5 becomes -12, so the fraction is
  // cut towards zero.
  EXPECT_EQ((Position{ScaleX(-10), ScaleY(100)}), (Position{-12, 133}));

  firmware.screen.SetModes({{1024, 768}});
  Reopen();
  EXPECT_EQ((Position{ScaleX(100), ScaleY(100)}), (Position{100, 100}));
}

}  // namespace
}  // namespace gui
