// The hardware monitor beside the advanced mode's pages.
#include "frontend/pages/monitor_panel.h"

#include "frontend/tree/navigation.h"
#include "platform/uefi/board_monitor.h"
#include "platform/uefi/pointer_device.h"
#include "tests/host/monitor/page_test.h"

namespace frontend {
namespace {

constexpr Layout kPage = Box(0, 0, 1024, 768);

class MonitorPanelTest : public PageTest {
 protected:
  MonitorPanelTest() {
    EnterSetup();
    OpenDesktop();
    Service<uefi::SensorProtocol>().ReadTenthsOfDegree = [](uefi::Sensor) EFIAPI -> uint64_t { return degrees * 10; };
    page = Page("monitor", kPage).Holding({HardwareMonitorPanel(840, 80)});
    ShowPage(*page);
    Play({});
  }

  // What the panel shows.
  std::vector<gfx::Colour> Panel() {
    Play({});
    std::vector<gfx::Colour> pixels;
    for (int y = 80; y < 640; y += 2) {
      for (int x = 840; x < 1018; x += 2) pixels.push_back(machine.screen.Pixel(x, y));
    }
    return pixels;
  }

  // Whether the processor's temperature is in the warning colour.
  bool TemperatureWarns() {
    Play({});
    for (int y = 124; y < 142; ++y) {
      for (int x = 926; x < 1010; ++x) {
        const uint32_t pixel = machine.screen.Pixel(x, y);
        if ((pixel >> 16 & 0xFF) > 150 && (pixel >> 8 & 0xFF) < 80) return true;
      }
    }
    return false;
  }

  static void Step(int count) {
    for (int i = 0; i < count; ++i) RefreshMonitorPanelStep();
  }

  static inline uint64_t degrees = 40;
  Ref<UiNode> page;
};

TEST_F(MonitorPanelTest, ShowsTheReadingsOnceAllAreTaken) {
  Step(12);
  Screenshot("monitor_panel");
  const std::vector<gfx::Colour> before = Panel();

  // A round is eleven ticks, one reading each, and the tick that shows them takes the next round's first.
  degrees = 91;
  Step(10);
  EXPECT_EQ(Panel(), before);
  Step(1);
  Screenshot("monitor_panel_warm");
  EXPECT_NE(Panel(), before);
}

TEST_F(MonitorPanelTest, AHotProcessorIsShownInTheWarningColour) {
  degrees = 84;
  Step(12);
  EXPECT_FALSE(TemperatureWarns());
  degrees = 85;
  Step(12);
  EXPECT_TRUE(TemperatureWarns());
}

TEST_F(MonitorPanelTest, WaitsWhileThePointerIsBusy) {
  static bool busy;
  Service<uefi::PointerDeviceProtocol>().IsBusy = [](uefi::PointerDeviceProtocol*) EFIAPI { return busy; };
  Step(12);
  const std::vector<gfx::Colour> before = Panel();

  degrees = 91;
  busy = true;
  Step(30);
  busy = false;
  Step(10);
  EXPECT_EQ(Panel(), before);
  Step(1);
  EXPECT_NE(Panel(), before);
}

}  // namespace
}  // namespace frontend
