// The real driver on the simulated board, with plain logos and a stand-in for graphical setup.
#pragma once

#include <gmock/gmock.h>

#include "boot/passwords/password_record.h"
#include "boot/post/logo.h"
#include "boot/post/post_service.h"
#include "boot/state.h"
#include "engine/front_end.h"
#include "tests/host/support/board_machine.h"
#include "tests/host/support/load_options.h"
#include "tests/host/support/printers.h"
#include "tests/sim/device_paths.h"
#include "tests/sim/volume.h"

namespace boot {

using namespace std::chrono_literals;
using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;

inline constexpr uint32_t kLogoColor = 0xFF0000FF;
inline constexpr uint32_t kSignOnColor = 0xFF00FFFF;

// 24 bits a pixel.
Bytes SolidBmp(uint32_t width, uint32_t height, uint32_t color);

// Stays in setup for good, which halts the machine, unless it is given a result to return.
struct FakeSetup final : engine::FrontEnd {
  Status EnterSetupUi() override;

  std::vector<PostPhase> entries;
  std::optional<Status> result;
  int returns_left = 100;
};

class BootTest : public testing::Test {
 protected:
  BootTest();

  void SetPicture(const Guid& file, ByteSpan contents);
  void SetPostScreenStyle(PostScreenStyle style);

  // An option that is named by its number. Without a result its loader takes the machine over, which halts it.
  void AddLoader(uint16_t number, std::optional<Status> result = {}, uint32_t attributes = kActiveOption);

  void StartDriver();

  // Starts the driver unless it runs, and then the boot flow.
  sim::Ending Boot(const sim::Steps& steps = {});

  BoardMachine firmware;
  FakeSetup setup;
  Status flow_result = Status::kSuccess;

 private:
  bool started_ = false;
};

}  // namespace boot
