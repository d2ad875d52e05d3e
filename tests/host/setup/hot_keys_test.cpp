// The function keys of setup.
#include "tests/host/setup/setup_fixture.h"
#include "tests/sim/volume.h"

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

// The stick goes while it is offered for a capture: the capture fails, and the message asks for a drive.
TEST_F(SetupTest, AScreenCaptureToAStickPulledMeanwhileAsksForADrive) {
  sim::Volume stick(sim::Bus::kUsb, u"STICK");
  EXPECT_EQ(
      Enter({sim::Wait(300ms), sim::kF12, sim::Wait(300ms), [&] { stick.Pull(); }, sim::kEnter, sim::Wait(300ms)}),
      sim::Ending::kPaused);
  Screenshot("capture_pulled");
  EXPECT_TRUE(ShowsText(u"Screen Capture Failed"));
  EXPECT_TRUE(ShowsText(u"Please ensure that USB flash drive with available \r\nspace is plugged in, and try again."));
  EXPECT_THAT(stick.List(), testing::IsEmpty());
}

}  // namespace
}  // namespace frontend
