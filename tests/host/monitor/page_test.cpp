#include "tests/host/monitor/page_test.h"

#include <filesystem>

#include "engine/hii/strings.h"
#include "engine/uefi/key_map.h"
#include "gui/core/animation.h"
#include "gui/core/application.h"
#include "gui/image/image_cache.h"
#include "gui/text/font_table.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/image_resource.h"
#include "tests/host/support/test_files.h"

namespace frontend {

void PageTest::OpenDesktop() {
  machine.StartBoard();
  if (!engine::EngineHiiHandle()) engine::EngineHiiHandle() = machine.hii.Add(support::ReadGenerated("strings.hii"));
  gui::FontTable::Instance().LoadFrontEndFonts();
  ASSERT_OK(Service<uefi::ImageResourceProtocol>().OpenImageSet(&gui::kGuiImageSource));
  auto session = gui::Session::Open(*machine.screen.protocol(), machine.input.pointer(), engine::LookUpKeyAction);
  ASSERT_TRUE(session);
  session_ = std::move(*session);
}

PageTest::~PageTest() {
  End(Lifetime::kRun);
  session_.reset();
  gui::FontTable::Instance().Clear();
}

void PageTest::Play(const sim::Steps& steps) {
  constexpr sim::Duration kFrame = 20ms;
  gui::CApplication& application = gui::CApplication::Instance();
  machine.script.Add(steps);
  while (!machine.script.finished()) application.RunModalPass();
  application.RunModalPass();
  application.RunModalPass();
  for (sim::Duration spent{}; !gui::CAnimationManager::Instance().IsIdle() && spent < 2s; spent += kFrame) {
    machine.clock.Advance(kFrame);
    application.RunModalPass();
  }
}

void PageTest::Screenshot(std::string_view name) {
  gui::CApplication::Instance().RunDrawPass();
  machine.screen.SavePng(support::ScreenshotFile(name));
}

}  // namespace frontend
