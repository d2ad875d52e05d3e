/*
 * Brings up the simulated board for each page test and takes it down again. The constructor powers
 * the machine on, loads setup's data, fonts and images, and opens the session last, on the
 * machine's screen and input. The destructor ends the run and closes the session before it
 * releases fonts and images. What is on show is read by walking the desktop's tree of views.
 */
#include "tests/host/pages/pages_test.h"

#include <algorithm>
#include <filesystem>

#include "engine/database/build.h"
#include "engine/uefi/key_map.h"
#include "gui/image/image_cache.h"
#include "gui/render/desktop.h"
#include "gui/text/font_table.h"
#include "gui/widgets/widget.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/image_resource.h"
#include "platform/uefi/protocols.h"
#include "tests/host/support/test_files.h"

namespace frontend {
namespace {

// A hidden view ends the walk for its whole branch, so visible children of a hidden parent are not
// listed.
void CollectTexts(const gui::CView& view, std::vector<Text>& texts) {
  if (!view.IsVisible()) return;
  if (const gui::CWidget* widget = gui::WidgetOf(&view)) {
    if (const TextView text = widget->GetBoundValue().text(); !text.empty()) texts.emplace_back(text);
  }
  for (const gui::CView& child : view.Children()) CollectTexts(child, texts);
}

}  // namespace

PagesTest::PagesTest() {
  CHECK(IsOk(machine.PowerOn()));
  CHECK(IsOk(engine::ReloadSetupData()));
  gui::FontTable::Instance().LoadFrontEndFonts();
  CHECK(IsOk(uefi::LocateProtocol<uefi::ImageResourceProtocol>()->OpenImageSet(&gui::kGuiImageSource)));
  auto session = gui::Session::Open(*machine.screen.protocol(), machine.input.pointer(), engine::LookUpKeyAction);
  CHECK(session);
  session_ = std::move(*session);
}

PagesTest::~PagesTest() {
  End(Lifetime::kRun);
  session_.reset();
  gui::FontTable::Instance().Clear();
  Discard(uefi::LocateProtocol<uefi::ImageResourceProtocol>()->CloseImageSet(&gui::kGuiImageSource));
  // Steps left over fail the case, even if its own checks passed.
  EXPECT_TRUE(machine.script.finished()) << "steps were left unplayed";
}

std::vector<Text> PagesTest::ShownTexts() {
  std::vector<Text> texts;
  CollectTexts(gui::CDesktop::Instance().GetView(), texts);
  return texts;
}

// Compares whole texts; a part of a widget's text does not count.
bool PagesTest::Shows(TextView text) { return std::ranges::count(ShownTexts(), text) > 0; }

sim::Step PagesTest::Screenshot(std::string_view name) { return sim::Screenshot(support::ScreenshotFile(name)); }

}  // namespace frontend
