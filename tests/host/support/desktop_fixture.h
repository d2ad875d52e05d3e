// The fixture of toolkit and widget tests: an open desktop on a simulated machine, with the real fonts and pictures.
//
//   auto& button = Add<gui::CItemButton>(desktop(), gui::Box(10, 10, 100, 30));
//   Play({sim::Click(20, 20), sim::kEnter, sim::Wait(200ms)});
//   EXPECT_EQ(firmware.screen.Pixel(20, 20), kAccent);
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "gui/core/session.h"
#include "gui/render/desktop.h"
#include "gui/widgets/widget.h"
#include "tests/sim/firmware.h"

namespace support {

class DesktopTest : public testing::Test {
 protected:
  DesktopTest();
  ~DesktopTest() override;

  // Ends the session and begins another, in the screen's present mode.
  void Reopen();

  // The page layer.
  gui::CView& desktop() { return gui::CDesktop::Instance().GetView(); }

  // A widget set up as a page would: in its normal state and, if the layout enables it, in the focus list.
  template <typename Widget>
  Widget& Add(gui::CView& parent, const gui::Layout& layout = {}) {
    Widget& widget = gui::Create<Widget>(parent);
    widget.ApplyAttributes(layout.Scaled());
    widget.SetState(gui::WidgetState::kNormal);
    widget.RegisterFocus();
    return widget;
  }

  // Runs the loop until the steps are played, then Settle(). A step may come inside a modal loop that an earlier one
  // opened, but the last must have closed it. Animations are only waited for at the end, so a function among the steps
  // can look at one half way.
  void Play(const sim::Steps& steps);
  // Runs the loop until nothing moves any more, or for two seconds if something never stops.
  void Settle();
  // Lets exactly this much time pass and then draws one frame, without input or timers.
  void DrawAfter(sim::Duration duration = {});

  // Writes NAME.png into the folder "screenshots" of the build.
  void Screenshot(std::string_view name);

  sim::Firmware firmware;

 private:
  std::unique_ptr<gui::Session> session_;
};

}  // namespace support
