// The board's machine with the real setup: it is entered as DEL at POST would, and played with keys and the pointer.
#pragma once

#include <gmock/gmock.h>

#include <string_view>

#include "boot/state.h"
#include "engine/front_end.h"
#include "tests/host/support/board_machine.h"
#include "tests/host/support/printers.h"

namespace frontend {

using namespace std::chrono_literals;

class SetupTest : public testing::Test {
 protected:
  // Powers the machine on, unless the test has to prepare it first.
  explicit SetupTest(bool power_on = true);

  // What the boot flow does before it enters setup: the POST is over, and its hot-key poll reads the keys no more.
  static void TakeOverFromPost();

  // Runs setup until the steps are played and it waits for more.
  sim::Ending Enter(const sim::Steps& steps = {});
  sim::Ending Play(const sim::Steps& steps) { return machine.Play(steps); }

  // Whether a widget on show has this text as its value.
  static bool ShowsText(TextView text);

  // Writes NAME.png into the folder "screenshots" of the build.
  void Screenshot(std::string_view name);

  support::BoardMachine machine;
  Status result = Status::kSuccess;
};

}  // namespace frontend
