#include "tests/host/setup/setup_fixture.h"

#include <filesystem>

#include "boot/post/hot_keys.h"
#include "gui/render/desktop.h"
#include "gui/widgets/widget.h"
#include "tests/host/support/test_files.h"

namespace frontend {

SetupTest::SetupTest(bool power_on) {
  if (power_on) {
    EXPECT_OK(machine.PowerOn());
  }
}

void SetupTest::TakeOverFromPost() {
  boot::State().post_status = uefi::PostPhase::kSetupEntered;
  boot::StopHotKeyPollTimer();
}

sim::Ending SetupTest::Enter(const sim::Steps& steps) {
  TakeOverFromPost();
  return machine.Start([this] { result = engine::AttachedFrontEnd().EnterSetupUi(); }, steps);
}

namespace {

bool HoldsText(const gui::CView& view, TextView text) {
  if (!view.IsVisible()) return false;
  if (const gui::CWidget* widget = gui::WidgetOf(&view); widget && widget->GetBoundValue().text() == text) return true;
  for (const gui::CView& child : view.Children()) {
    if (HoldsText(child, text)) return true;
  }
  return false;
}

}  // namespace

bool SetupTest::ShowsText(TextView text) { return HoldsText(gui::CDesktop::Instance().GetView(), text); }

void SetupTest::Screenshot(std::string_view name) { machine.screen.SavePng(support::ScreenshotFile(name)); }

}  // namespace frontend
