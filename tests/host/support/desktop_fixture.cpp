/*
 * Keeps one toolkit session open on the simulated machine for the length of a test and drives it
 * by hand, pass by pass. Input comes from the machine's script and time from its clock, which
 * moves on here only while the desktop settles or a frame is asked for. The fonts and the image
 * set are in place before the session opens, and the session goes before they do.
 */
#include "tests/host/support/desktop_fixture.h"

#include <filesystem>
#include <string>

#include "engine/uefi/key_map.h"
#include "gui/core/animation.h"
#include "gui/image/image_cache.h"
#include "gui/text/font_table.h"
#include "platform/base/check.h"
#include "platform/uefi/image_resource.h"
#include "platform/uefi/protocols.h"
#include "tests/host/support/gui_assets.h"
#include "tests/host/support/test_files.h"

namespace support {

using namespace std::chrono_literals;

DesktopTest::DesktopTest() {
  InstallGuiAssets();
  CHECK(IsOk(uefi::LocateProtocol<uefi::ImageResourceProtocol>()->OpenImageSet(&gui::kGuiImageSource)));
  Reopen();
}

DesktopTest::~DesktopTest() {
  session_.reset();
  gui::FontTable::Instance().Clear();
  Discard(uefi::LocateProtocol<uefi::ImageResourceProtocol>()->CloseImageSet(&gui::kGuiImageSource));
}

void DesktopTest::Reopen() {
  // The old session ends before the next one opens; assigning over it would leave two alive for a
  // moment.
  session_.reset();
  auto session = gui::Session::Open(*firmware.screen.protocol(), firmware.input.pointer(), engine::LookUpKeyAction);
  CHECK(session);
  session_ = std::move(*session);
}

void DesktopTest::Play(const sim::Steps& steps) {
  firmware.script.Add(steps);
  while (!firmware.script.finished()) gui::CApplication::Instance().RunModalPass();
  Settle();
}

void DesktopTest::Settle() {
  constexpr sim::Duration kFrame = 20ms;
  gui::CApplication& application = gui::CApplication::Instance();
  // One pass takes the last input, and the next shows what came of it.
  application.RunModalPass();
  application.RunModalPass();
  // At 20 ms a frame, the two seconds allow at most 100 turns, so an endless animation cannot hang
  // a test.
  for (sim::Duration spent{}; !gui::CAnimationManager::Instance().IsIdle() && spent < 2s; spent += kFrame) {
    firmware.clock.Advance(kFrame);
    application.RunModalPass();
  }
}

void DesktopTest::DrawAfter(sim::Duration duration) {
  firmware.clock.Advance(duration);
  gui::CApplication::Instance().RunDrawPass();
}

void DesktopTest::Screenshot(std::string_view name) {
  DrawAfter();
  firmware.screen.SavePng(ScreenshotFile(name));
}

}  // namespace support
