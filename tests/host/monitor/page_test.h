// The pages of the hardware monitor and the fans, shown on the board's machine without the rest of setup.
#pragma once

#include <memory>
#include <string_view>

#include "gui/core/session.h"
#include "tests/host/monitor/monitor_test.h"

namespace frontend {

using namespace std::chrono_literals;

class PageTest : public MonitorTest {
 protected:
  // A desktop on the machine's screen, with the board's fonts and pictures.
  void OpenDesktop();

  // Runs the loop until the steps are played and nothing moves any more.
  void Play(const sim::Steps& steps);

  // Writes NAME.png into the folder "screenshots" of the build.
  void Screenshot(std::string_view name);

  ~PageTest() override;

 private:
  std::unique_ptr<gui::Session> session_;
};

}  // namespace frontend
