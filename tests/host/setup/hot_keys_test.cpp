// The function keys of setup.
#include "tests/host/setup/setup_fixture.h"

namespace frontend {
namespace {

struct HotKeyCase {
  sim::Key key;
  bool opens;
};

class HotKeys : public SetupTest, public testing::WithParamInterface<HotKeyCase> {};

// Only the plain key is a hot key: with a modifier or a character it does nothing.
TEST_P(HotKeys, F10OpensTheListOfChangesOnlyWithoutModifiers) {
  EXPECT_EQ(Enter({sim::Wait(200ms), GetParam().key, sim::Wait(300ms)}), sim::Ending::kPaused);
  EXPECT_EQ(ShowsText(u"Save & reset"), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Keys, HotKeys,
                         testing::Values(HotKeyCase{sim::kF10, true}, HotKeyCase{sim::Shift(sim::kF10), false},
                                         HotKeyCase{sim::Ctrl(sim::kF10), false}, HotKeyCase{sim::kF11, false}));

}  // namespace
}  // namespace frontend
