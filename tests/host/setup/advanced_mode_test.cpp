// The advanced mode: its tabs and pages, and settings changed through their rows.
#include "tests/host/setup/setup_fixture.h"

namespace frontend {
namespace {

TEST_F(SetupTest, OpensOnTheMainTab) {
  EXPECT_EQ(Enter({sim::Wait(500ms)}), sim::Ending::kPaused);
  Screenshot("advanced_main");
  Play({sim::kRight, sim::Wait(300ms)});
  Screenshot("advanced_tuning");
  Play({sim::kRight, sim::kRight, sim::Wait(300ms)});
  Screenshot("advanced_monitor");
  Play({sim::kLeft, sim::Wait(300ms), sim::kEnter, sim::Wait(300ms)});
  Screenshot("advanced_processor");
}

}  // namespace
}  // namespace frontend
