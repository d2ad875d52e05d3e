/*
 * Sets up and tears down the machine and the desktop session on which the dialog tests run. Fonts
 * and images are loaded before the session opens and released after it has gone, while Reopen()
 * replaces only the session.
 */
#include "tests/host/dialogs/dialog_test.h"

#include <filesystem>

#include "engine/uefi/key_map.h"
#include "gui/image/image_cache.h"
#include "gui/text/font_table.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/image_resource.h"
#include "platform/uefi/protocols.h"
#include "tests/host/support/test_files.h"

namespace frontend {

DialogTest::DialogTest() {
  CHECK(IsOk(machine.PowerOn()));
  gui::FontTable::Instance().LoadFrontEndFonts();
  CHECK(IsOk(uefi::LocateProtocol<uefi::ImageResourceProtocol>()->OpenImageSet(&gui::kGuiImageSource)));
  Open();
}

void DialogTest::Open() {
  auto session = gui::Session::Open(*machine.screen.protocol(), machine.input.pointer(), engine::LookUpKeyAction);
  CHECK(session);
  session_ = std::move(*session);
}

void DialogTest::Reopen(uint32_t width, uint32_t height) {
  // The old session goes before the modes change, so the new one opens on the new size.
  End(Lifetime::kRun);
  session_.reset();
  machine.screen.SetModes({{width, height}});
  Open();
}

DialogTest::~DialogTest() {
  End(Lifetime::kRun);
  session_.reset();
  gui::FontTable::Instance().Clear();
  Discard(uefi::LocateProtocol<uefi::ImageResourceProtocol>()->CloseImageSet(&gui::kGuiImageSource));
  // A dialog that closes too early leaves steps in the script, which fails the test here.
  EXPECT_TRUE(machine.script.finished()) << "steps were left unplayed";
}

sim::Step DialogTest::Screenshot(std::string_view name) { return sim::Screenshot(support::ScreenshotFile(name)); }

}  // namespace frontend
