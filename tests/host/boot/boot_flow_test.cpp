/*
 * Runs the whole boot flow against stored variables, key presses and simulated loaders, and reads
 * the outcome from what was started, when setup was entered and what the variables hold
 * afterwards. A test first adds its options and may request a special flow through a variable;
 * Boot then plays the given steps while the flow runs. A loader without a result halts the
 * machine, so the list of started programs ends there. Loaders with a result let the flow go on to
 * the next option, setup or another pass.
 */
#include "boot/flow/boot_flow.h"

#include "boot/flow/flow_table.h"
#include "boot/options/load_option.h"
#include "boot/post/hot_keys.h"
#include "engine/database/database.h"
#include "platform/uefi/cmos_failure.h"
#include "platform/uefi/platform_boot.h"
#include "tests/host/boot/boot_fixture.h"

namespace boot {
namespace {

using sim::Ending;

class BootFlowTest : public BootTest {
 protected:
  void Request(BootFlow flow) { WriteBootFlowVariable(flow); }
  std::vector<std::string> Started() { return firmware.images.StartedNames(); }
  // Tells whether setup would open on the main page, which is form 10004.
  bool OpensOnMainPage() { return engine::GetPageRecord(State().first_page_index)->form_id == 10004; }

  // Offers the pass-through boot, which fails.
  void OfferPassThrough() {
    firmware.handles.Install(&pass_through_);
    Request(BootFlow::kPassThrough);
  }

 private:
  // The protocol is installed by address, so it is a member and lives as long as the test.
  uefi::PassThroughBootProtocol pass_through_{sim::Efi([]() { return Status::kNoMedia; })};
};

struct TimeoutCase {
  std::optional<uint16_t> stored;
  int seconds;
};
class TimeoutTest : public BootFlowTest, public testing::WithParamInterface<TimeoutCase> {};

// The time is that of the simulated clock. It must equal the timeout exactly, in whole seconds,
// and a missing variable must be written back with the default of 10.
TEST_P(TimeoutTest, IsWaitedOut) {
  AddLoader(1);
  StartDriver();
  // Erased after the driver has started, so it is the flow itself that finds no value.
  firmware.variables.Erase(u"Timeout", uefi::kGlobalVariableGuid);
  if (GetParam().stored) SetNumbers(u"Timeout", {*GetParam().stored});
  EXPECT_EQ(Boot(), Ending::kHalted);
  EXPECT_EQ(firmware.clock.Now() / 1s, GetParam().seconds);
  EXPECT_THAT(GetNumbers(u"Timeout"), ElementsAre(GetParam().seconds));
  EXPECT_THAT(Started(), ElementsAre("1"));
}
INSTANTIATE_TEST_SUITE_P(Boot, TimeoutTest, testing::Values(TimeoutCase{0, 0}, TimeoutCase{3, 3}, TimeoutCase{{}, 10}));

// A timeout of 0xFFFF waits without end. Delete with Ctrl and an ordinary letter change nothing
// for 15 seconds, and only then does F2 open setup. Setup returns, so the loader gets its turn.
TEST_F(BootFlowTest, OnlyAPlainSetupKeyEndsAnEndlessWaitAndBootingFollowsSetup) {
  AddLoader(1);
  SetNumbers(u"Timeout", {0xFFFF});
  setup.result = Status::kSuccess;
  const auto nothing_yet = [&] { EXPECT_THAT(setup.entries, IsEmpty()); };
  EXPECT_EQ(Boot({sim::Ctrl(sim::kDelete), u'x', sim::Wait(15s), nothing_yet, sim::kF2}), Ending::kHalted);
  EXPECT_THAT(setup.entries, ElementsAre(PostPhase::kSetupEntered));
  EXPECT_THAT(Started(), ElementsAre("1"));
}

// Option 4 is inactive, but "BootNext" starts it all the same, and first. In the order 3, 4, 2, 1
// it is passed over, as is 2, which is an application. Even the success of 3 doesn't end the pass,
// since a loader that returns has not booted.
TEST_F(BootFlowTest, ThePassTriesBootNextThenTheOrderThenSetup) {
  AddLoader(1, Status::kAborted);
  AddLoader(2, Status::kAborted, kActiveOption | LoadOption::kCategoryApplication);
  AddLoader(3, Status::kSuccess);
  AddLoader(4, Status::kAborted, 0);
  SetNumbers(u"BootOrder", {3, 4, 2, 1});
  SetNumbers(u"BootNext", {4});
  Boot();
  EXPECT_THAT(Started(), ElementsAre("4", "3", "1"));
  // "BootNext" is good for one attempt, so it has to be gone even though its option failed.
  EXPECT_THAT(GetNumbers(u"BootNext"), IsEmpty());
  EXPECT_THAT(setup.entries, ElementsAre(PostPhase::kSetupEntered));
  EXPECT_EQ(firmware.handles.TimesInstalled("C48D651C-9D0E-4CE7-AD39-EDD1AB836B30"_guid), 1u);
}

// Setup can't be opened either, so the message stands until a key is pressed. During the first 10
// seconds setup is asked once; the space bar brings the second attempt.
TEST_F(BootFlowTest, WithNothingToBootAndNoSetupItSaysSoAndWaits) {
  setup.result = Status::kNotFound;
  const auto asked_once = [&] {
    EXPECT_EQ(firmware.console.Row(0), "No option to boot to.");
    EXPECT_EQ(setup.entries.size(), 1u);
  };
  Boot({sim::Wait(10s), asked_once, u' ', sim::Wait(10s), sim::Pause()});
  EXPECT_EQ(setup.entries.size(), 2u);
}

TEST_F(BootFlowTest, TheBootMenuKeyAnnouncesItselfAndOpensTheMenu) {
  // The announcement is text on the console, so the style has to be the one that shows text.
  SetPostScreenStyle(PostScreenStyle::kText);
  SetNumbers(u"Timeout", {3});
  Boot({sim::kF8});
  EXPECT_TRUE(firmware.console.Shows(u"Entering Boot Menu..."));
  EXPECT_THAT(setup.entries, ElementsAre(PostPhase::kBootMenu));
}

// Delete is pressed and the only loader fails, yet setup stays shut. The flow must keep trying,
// down to the legacy BIOS.
TEST_F(BootFlowTest, ARestrictedUserGetsNeitherSetupNorTheMenu) {
  LegacyBios bios;
  AddLoader(1, Status::kAborted);
  SetNumbers(u"Timeout", {3});
  StartDriver();
  // Set after the driver has started, because the state belongs to it.
  State().post_access_level = AccessLevel::kRestricted;
  // The flow would repeat its passes without end. This hook stops the machine at the first install
  // that finds three starts.
  firmware.handles.OnInstall("C48D651C-9D0E-4CE7-AD39-EDD1AB836B30"_guid, [&] {
    if (Started().size() == 3) GetHardware().Halt();
  });
  Boot({sim::kDelete});
  EXPECT_THAT(setup.entries, IsEmpty());
  EXPECT_THAT(bios.boots, testing::Not(IsEmpty()));
}

// In this flow the menu key opens nothing, but it must not use up the wait for Delete. The keys
// come only after more than two failed starts, when the flow is surely repeating.
TEST_F(BootFlowTest, TheRetryingFlowStillHearsDeleteAfterTheMenuKey) {
  AddLoader(1, Status::kAborted);
  Request(BootFlow::kRetryForever);
  Boot({sim::WaitUntil([&] { return Started().size() > 2; }), sim::kF8, sim::kDelete});
  EXPECT_THAT(setup.entries, ElementsAre(PostPhase::kSetupEntered));
}

TEST_F(BootFlowTest, TheHoldingFlowNeverBoots) {
  AddLoader(1);
  SetNumbers(u"Timeout", {3});
  Request(BootFlow::kHoldInSetup);
  setup.result = Status::kSuccess;
  // Setup returns twice and halts on the third entry, which makes the three entries expected
  // below.
  setup.returns_left = 2;
  Boot({sim::Wait(20s), sim::kDelete});
  EXPECT_EQ(setup.entries.size(), 3u);
  EXPECT_THAT(Started(), IsEmpty());
}

// No key is pressed, so setup can only open because the wait was left out.
TEST_F(BootFlowTest, TheHoldingFlowDoesNotWaitWhenTheTimeoutIsZero) {
  SetNumbers(u"Timeout", {0});
  Request(BootFlow::kHoldInSetup);
  Boot();
  EXPECT_THAT(setup.entries, ElementsAre(PostPhase::kSetupEntered));
}

// Bit 0 of 0x41 asks for the firmware's setup and is cleared once served; 0x40 belongs to others
// and stays. The refused write concerns only the list of supported features and must not stop the
// request.
TEST_F(BootFlowTest, AnOperatingSystemsRequestSurvivesARefusedWrite) {
  AddLoader(1);
  firmware.variables.SetValue<uint64_t>(u"OsIndications", uefi::kGlobalVariableGuid, 0x41);
  firmware.variables.RefuseWrites(u"OsIndicationsSupported");
  Boot();
  EXPECT_THAT(Started(), IsEmpty());
  EXPECT_TRUE(OpensOnMainPage());
  EXPECT_EQ(firmware.variables.GetValue<uint64_t>(u"OsIndications", uefi::kGlobalVariableGuid), 0x40u);
}

// The driver adds bit 0 to what is there: 0x40 becomes 0x41 and 0x300 becomes 0x301. The key count
// in bits 8 and 9 keeps the platform's 3.
TEST_F(BootFlowTest, SupportedFeaturesAreAddedToThoseOfThePlatform) {
  firmware.variables.SetValue<uint64_t>(u"OsIndicationsSupported", uefi::kGlobalVariableGuid, 0x40,
                                        uefi::kVolatilePublic);
  firmware.variables.SetValue<uint32_t>(u"BootOptionSupport", uefi::kGlobalVariableGuid, 0x300);
  StartDriver();
  EXPECT_EQ(firmware.variables.GetValue<uint64_t>(u"OsIndicationsSupported", uefi::kGlobalVariableGuid), 0x41u);
  EXPECT_EQ(firmware.variables.GetValue<uint32_t>(u"BootOptionSupport", uefi::kGlobalVariableGuid), 0x301u);
}

// Key#### options of one key are honoured, and an OS reads the count in bits 8 and 9.
TEST_F(BootFlowTest, ANewBootOptionSupportTellsOfOneKey) {
  StartDriver();
  // Bit 0 reports support for key options, and 0x100 is a count of 1.
  EXPECT_EQ(firmware.variables.GetValue<uint32_t>(u"BootOptionSupport", uefi::kGlobalVariableGuid), 0x101u);
  EXPECT_EQ(firmware.variables.Find(u"BootOptionSupport", uefi::kGlobalVariableGuid)->attributes,
            uefi::kVolatilePublic);
}

TEST_F(BootFlowTest, TheFlashUtilitysFlagLeadsToSetup) {
  AddLoader(1);
  firmware.variables.SetValue<uint8_t>(u"EnterJoloUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid, 1);
  Boot();
  EXPECT_THAT(Started(), IsEmpty());
  EXPECT_TRUE(OpensOnMainPage());
}

// Control goes to the pass-through protocol before any image is requested, and its failure is what
// the flow returns. The duplicate in "BootOrder" shows that the list isn't tidied on the way. The
// request is used up, so the next boot is a normal one.
TEST_F(BootFlowTest, APassThroughBootHandsOverAtTheFirstLaunch) {
  AddLoader(1);
  AddLoader(2);
  SetNumbers(u"BootOrder", {2, 2, 1});
  OfferPassThrough();
  EXPECT_EQ(Boot(), Ending::kReturned);
  EXPECT_EQ(flow_result, Status::kNoMedia);
  EXPECT_THAT(firmware.images.requested, IsEmpty());
  EXPECT_THAT(GetNumbers(u"BootOrder"), ElementsAre(2, 2, 1));
  EXPECT_EQ(ReadBootFlowVariable(), BootFlow::kNormal);
}

// Three boots in a row. The first leaves "BootNext" in place, the second ends with another status
// because of the waiting key, and the third is normal and starts option 2, whose loader halts
// before option 1 is reached.
TEST_F(BootFlowTest, APassThroughBootLeavesBootNextAndHotKeysToANormalOne) {
  AddLoader(1);
  AddLoader(2);
  SetNumbers(u"BootOrder", {1, 2});
  SetNumbers(u"BootNext", {2});
  OfferPassThrough();
  EXPECT_EQ(Boot(), Ending::kReturned);
  EXPECT_THAT(GetNumbers(u"BootNext"), ElementsAre(2));

  Request(BootFlow::kPassThrough);
  firmware.input.Press(sim::kF8);
  EXPECT_EQ(Boot(), Ending::kReturned);
  EXPECT_EQ(flow_result, Status::kUnsupported);
  Boot();
  EXPECT_THAT(Started(), ElementsAre("2"));
}

// Calls the fallback directly. The shell comes from the flash, and as it returns, setup is still
// the next step.
TEST_F(BootFlowTest, APassThroughBootWithoutOptionsFallsBackOnTheShell) {
  firmware.flash.AddSection("C57AD6B7-0515-40A8-9D21-551652854E37"_guid, uefi::SectionType::kPe32,
                            firmware.images.Program("shell"));
  Request(BootFlow::kPassThrough);
  EXPECT_EQ(BootFlowFallback(), Fallback::kEnterSetup);
  EXPECT_THAT(Started(), ElementsAre("shell"));
}

TEST_F(BootFlowTest, ALostCmosLeadsToSetup) {
  // Static because the probe has no captures and must still reach it. The failure is set only by
  // the probe, so the flow has to call that before it looks.
  static uefi::CmosFailStatusProtocol status{.Probe = sim::Efi([]() { status.failure = 1; })};
  uefi::CmosFailCheckProtocol check{sim::Efi([](auto*) { return Status::kSuccess; }),
                                    sim::Efi([](uint8_t*) { return uefi::CmosFailCheckProtocol::kSetupWanted; })};
  constexpr Guid kFlagGuid = "C89DC9C7-5105-472C-A743-B1621E142B41"_guid;
  firmware.handles.Install(&status);
  firmware.handles.Install(&check);
  // Only the second byte is the flag to clear. The 5 in front has to survive the write.
  firmware.variables.Set(u"CMOSfailflag", kFlagGuid, MakeBytes({5, 1}));
  AddLoader(1);
  Boot();
  EXPECT_THAT(Started(), IsEmpty());
  // Setup is entered without the logo ever being drawn.
  EXPECT_EQ(firmware.screen.Count(kLogoColor), 0u);
  EXPECT_EQ(firmware.variables.Get(u"CMOSfailflag", kFlagGuid), MakeBytes({5, 0}));
}

// The platform's action halts the machine, so whatever is on the screen was drawn before it. The
// picture is 4 by 4 at 20, 20, which makes the 16 pixels counted.
TEST_F(BootFlowTest, ThePlatformShowsItsImageBeforeItActs) {
  static const Bytes image = SolidBmp(4, 4, 0xFF00FF00);
  uefi::PlatformBootImageProtocol platform{sim::Efi([](auto*) { return GetHardware().Halt(), Status::kSuccess; }),
                                           sim::Efi([](auto*, size_t* x, size_t* y, const uint8_t** bmp) {
                                             *x = *y = 20;
                                             *bmp = reinterpret_cast<const uint8_t*>(image.data());
                                             return Status::kSuccess;
                                           })};
  firmware.handles.Install(&platform);
  firmware.variables.SetValue(u"TPMBootFlow", "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid, BootFlow::kPlatformImage);
  Boot();
  EXPECT_EQ(firmware.screen.Count(0xFF00FF00, 20, 20, 4, 4), 16u);
  EXPECT_THAT(setup.entries, IsEmpty());
}

// The checker answers with a handler for F11 and with null for F10, so one run shows that a key it
// doesn't claim never reaches the handler.
TEST_F(BootFlowTest, TheBoardCanClaimAKey) {
  // Static, because handlers and checkers are plain functions without captures.
  static int runs = 0;
  static constexpr BootFlowHandler kHandler = [](const BootFlowEntry&) { return ++runs, Status::kSuccess; };
  static constexpr KeyChecker kCheckers[] = {
      [](const uefi::KeyRecord& key) { return key.key == sim::kF11.key ? kHandler : nullptr; }};
  SetKeyCheckerList(kCheckers);
  // The endless wait leaves time for both keys.
  SetNumbers(u"Timeout", {0xFFFF});
  Boot({sim::kF10, sim::kF11});
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace boot
