// The easy mode's dashboard, and the fan page over it, in the real setup.
#include "frontend/pages/easy/easy_mode.h"

#include "boot/options/load_option.h"
#include "boot/options/option_lists.h"
#include "engine/database/database.h"
#include "engine/hii/strings.h"
#include "engine/setup_flags.h"
#include "engine/variables/cache.h"
#include "frontend/pages/advanced/advanced_mode.h"
#include "frontend/pages/fans/fan_control_page.h"
#include "frontend/tree/navigation.h"
#include "gui/render/desktop.h"
#include "platform/uefi/board_monitor.h"
#include "platform/uefi/board_setup.h"
#include "platform/uefi/fan_controller.h"
#include "platform/uefi/platform_data.h"
#include "platform/uefi/protocols.h"
#include "strings/easy.h"
#include "tests/host/setup/setup_fixture.h"
#include "tests/host/support/load_options.h"
#include "tests/sim/device_paths.h"

namespace frontend {
namespace {

using support::GetNumbers;
using support::LoadOptionBytes;
using support::SetBootOption;
using support::SetNumbers;
using testing::ElementsAre;

const sim::Steps kToEasyMode = {sim::Wait(300ms), sim::kF7, sim::Wait(300ms)};

// The middle of a row of the boot priority list, by its place in the list.
sim::Step ToBootRow(size_t row) { return sim::MoveTo(870, 395 + 58 * static_cast<int>(row)); }

TEST_F(SetupTest, F7GoesToTheDashboardAndBack) {
  EXPECT_EQ(Enter(kToEasyMode), sim::Ending::kPaused);
  EXPECT_TRUE(IsLastShown(EasyRoot()));
  Play({sim::Wait(6s)});
  Screenshot("easy_mode");
  Play({sim::kF6, sim::Wait(300ms)});
  EXPECT_TRUE(IsLastShown(FanControlPage()));
  Screenshot("easy_mode_fans");
  Play({sim::kEscape, sim::Wait(300ms)});
  EXPECT_TRUE(IsLastShown(EasyRoot()));
  Play({sim::kF7, sim::Wait(300ms)});
  EXPECT_TRUE(IsLastShown(AdvancedRoot()));
  Play({sim::Wait(3s)});
  Screenshot("advanced_with_monitor");
}

// The dashboard is built when it is first entered, which may be before the main loop has run at all.
TEST_F(SetupTest, SetupOpensOnTheDashboardWhenItsSettingSaysSo) {
  constexpr Guid kSetupGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
  constexpr size_t kOpensInEasyMode = 448;
  Bytes setup = *machine.variables.Get(u"Setup", kSetupGuid);
  setup[kOpensInEasyMode] = std::byte{1};
  machine.variables.Set(u"Setup", kSetupGuid, setup);
  EXPECT_EQ(Enter({sim::Wait(300ms)}), sim::Ending::kPaused);
  EXPECT_TRUE(IsLastShown(EasyRoot()));
  EXPECT_TRUE(ShowsText(engine::EngineString(str::kEasyModeTitle)));
}

TEST_F(SetupTest, TheDraggedBootOrderIsSavedAroundAHiddenOption) {
  const Bytes path = sim::PciPath(9, 0);
  SetBootOption(0, LoadOptionBytes(u"Hidden", path, support::kActiveOption | boot::LoadOption::kHidden));
  SetBootOption(1, LoadOptionBytes(u"First disk", path));
  SetBootOption(2, LoadOptionBytes(u"Second disk", path));
  SetBootOption(3, LoadOptionBytes(u"Network", path));
  SetNumbers(u"BootOrder", {0, 1, 2, 3});
  boot::BuildBootOptionLists();

  EXPECT_EQ(Enter(kToEasyMode), sim::Ending::kPaused);
  Play({ToBootRow(2), sim::ButtonDown(), ToBootRow(1), ToBootRow(0), sim::MoveTo(870, 370), sim::ButtonUp(),
        sim::Wait(300ms)});
  Screenshot("easy_mode_dragged");
  EXPECT_EQ(Play({sim::kF10, sim::Wait(300ms), sim::kEnter}), sim::Ending::kReset);
  EXPECT_THAT(GetNumbers(u"BootOrder"), ElementsAre(0, 3, 1, 2));
}

TEST_F(SetupTest, TheDashboardAndTheFanPageOpenWithoutTheBoardsServices) {
  for (const Guid& service :
       {uefi::ProcessorInfoRecord::kGuid, uefi::ProcessorNameProtocol::kGuid, uefi::SensorProtocol::kGuid,
        uefi::MemoryModuleProtocol::kGuid, uefi::MemoryProfileProtocol::kGuid, uefi::MonitorRegisterProtocol::kGuid,
        uefi::PlatformByteProtocol::kGuid, uefi::VoltageProtocol::kMemory}) {
    for (const uefi::Handle handle : uefi::LocateHandles(service)) {
      ASSERT_OK(uefi::Boot().UninstallProtocolInterface(handle, &service, uefi::HandleProtocol(handle, service)));
    }
  }
  EXPECT_EQ(Enter(kToEasyMode), sim::Ending::kPaused);
  EXPECT_TRUE(IsLastShown(EasyRoot()));
  Play({sim::Wait(6s)});
  Screenshot("easy_mode_bare");
  Play({sim::kF6, sim::Wait(300ms), sim::Click(661, 582), sim::Click(688, 676)});
  EXPECT_TRUE(IsLastShown(FanControlPage()));
  Play({sim::kEscape, sim::Wait(300ms), sim::kF7, sim::Wait(3s)});
  EXPECT_TRUE(IsLastShown(AdvancedRoot()));
}

struct BootMenuKeyCase {
  bool on_the_dashboard;
  uint8_t offered;  // Byte 1 of the board's items.
  bool opens;
};

class BootMenuKey : public SetupTest, public testing::WithParamInterface<BootMenuKeyCase> {};

TEST_P(BootMenuKey, F8OpensTheBootMenuOnlyOnTheDashboardOfABoardThatOffersIt) {
  constexpr Guid kBoardItemsGuid = "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid;
  constexpr size_t kBootMenuInEasyMode = 1;
  Bytes items = *machine.variables.Get(u"SIBoardItemControl", kBoardItemsGuid);
  items[kBootMenuInEasyMode] = std::byte{GetParam().offered};
  machine.variables.Set(u"SIBoardItemControl", kBoardItemsGuid, items);
  SetBootOption(1, LoadOptionBytes(u"First disk", sim::PciPath(9, 0)));
  SetNumbers(u"BootOrder", {1});
  boot::BuildBootOptionLists();

  EXPECT_EQ(Enter(GetParam().on_the_dashboard ? kToEasyMode : sim::Steps{sim::Wait(300ms)}), sim::Ending::kPaused);
  Play({sim::kF8, sim::Wait(300ms)});
  EXPECT_EQ(std::string_view(LastShownPage()->name()) == "boot override", GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Cases, BootMenuKey,
                         testing::Values(BootMenuKeyCase{true, 1, true}, BootMenuKeyCase{true, 0, false},
                                         BootMenuKeyCase{false, 1, false}));

uint8_t CachedByte(TextView name, size_t offset) {
  for (const engine::VariableRecord& record : engine::VariableList()) {
    if (record.name == name) return static_cast<uint8_t>(engine::VariableCache()[record.index][offset]);
  }
  sim::Fail("no such variable");
}

TEST_F(SetupTest, ThePresetIsChosenByItsArrowsAndAppliedWhenTheDashboardIsLeft) {
  constexpr size_t kPreset = uefi::board_setup::setup_byte::kTuningPreset;
  const sim::Step next = sim::Click(983, 279);
  EXPECT_EQ(Enter(kToEasyMode), sim::Ending::kPaused);
  EXPECT_EQ(CachedByte(u"Setup", kPreset), 1);
  Play({next, sim::Wait(500ms)});
  Screenshot("easy_mode_optimal");
  EXPECT_EQ(CachedByte(u"Setup", kPreset), 1);  // Not before the dashboard is left.

  Play({sim::kF7, sim::Wait(300ms)});
  EXPECT_EQ(CachedByte(u"Setup", kPreset), 2);
  EXPECT_EQ(CachedByte(u"VARSTORE_OCMR_SETTINGS_NAME", 9), 1);
  EXPECT_TRUE(engine::Flags().reset_requested);

  // Past the last preset that can be chosen, the arrow starts again at the first.
  Play({sim::kF7, sim::Wait(300ms), next, sim::Wait(500ms), sim::kF7, sim::Wait(300ms)});
  EXPECT_EQ(CachedByte(u"Setup", kPreset), 0);
}

// The preset that a run applied and then dropped with the other changes counts no more in the next run, which finds
// the stored one and its settings as they were.
TEST_F(SetupTest, ADiscardedPresetLeavesTheNextRunItsStoredOne) {
  constexpr size_t kPreset = uefi::board_setup::setup_byte::kTuningPreset;
  const sim::Step next = sim::Click(983, 279);
  // Escape and "Ok" drop the changes and lead to the start page, whose second button leaves setup.
  const sim::Steps kQuitWithoutSaving = {sim::Wait(200ms), sim::kEscape, sim::Wait(200ms), sim::kEnter,
                                         sim::Wait(200ms), sim::kRight,  sim::kEnter};
  sim::Steps first_run = kToEasyMode;
  first_run.insert(first_run.end(), {next, sim::Wait(500ms), sim::kF7, sim::Wait(300ms)});
  first_run.insert(first_run.end(), kQuitWithoutSaving.begin(), kQuitWithoutSaving.end());
  TakeOverFromPost();
  ASSERT_EQ(machine.Run([] { Discard(engine::AttachedFrontEnd().EnterSetupUi()); }, first_run), sim::Ending::kReturned);

  EXPECT_EQ(Enter(kToEasyMode), sim::Ending::kPaused);
  EXPECT_EQ(CachedByte(u"Setup", kPreset), 1);
  EXPECT_EQ(CachedByte(u"VARSTORE_OCMR_SETTINGS_NAME", 9), 0);
}

TEST_F(SetupTest, TheBarsButtonsExplainThemselves) {
  const auto tooltip = [] { return gui::CDesktop::Instance().GetTooltip().GetView().GetBounds(); };
  const auto shown = [] { return gui::CDesktop::Instance().GetTooltip().GetView().IsVisible(); };
  EXPECT_EQ(Enter({sim::Wait(300ms), sim::MoveTo(647, 58), sim::Wait(300ms)}), sim::Ending::kPaused);
  ASSERT_TRUE(shown());
  EXPECT_EQ(tooltip().right - tooltip().left, 295);  // The lighting's, which says more, beside the button.
  EXPECT_LT(tooltip().left, 647 - 250);
  Play({sim::MoveTo(440, 58), sim::Wait(300ms)});
  ASSERT_TRUE(shown());
  EXPECT_EQ(tooltip().top, 58 + 32);  // The fan page's, below the pointer.
  Play({sim::MoveTo(500, 400), sim::Wait(300ms)});
  EXPECT_FALSE(shown());
}

// Over the bottom bar of either mode while the pointer rests on "Search on FAQ", and once the button is chosen until
// the pointer or the focus leaves it.
TEST_F(SetupTest, TheFaqCardStandsOverThePageWhileThePointerIsOnItsButton) {
  const auto card = [] { return ShowsText(u"Search for more answers in the FAQ page."); };
  const sim::Step away = sim::MoveTo(500, 400);
  EXPECT_EQ(Enter({sim::Wait(300ms)}), sim::Ending::kPaused);
  EXPECT_FALSE(card());
  Play({sim::MoveTo(375, 722), sim::Wait(300ms)});
  EXPECT_TRUE(card());
  Screenshot("advanced_faq_card");
  Play({away, sim::Wait(300ms)});
  EXPECT_FALSE(card());
  Play({sim::Click(375, 722), sim::Wait(300ms)});
  EXPECT_TRUE(card());
  Play({away, sim::Wait(300ms)});
  EXPECT_FALSE(card());
  // The click left the focus on the button: by keys, until the focus moves on.
  Play({sim::kEnter, sim::Wait(300ms)});
  EXPECT_TRUE(card());
  Play({sim::kLeft, sim::Wait(300ms)});
  EXPECT_FALSE(card());

  Play({sim::kF7, sim::Wait(300ms), sim::MoveTo(438, 722), sim::Wait(300ms)});
  ASSERT_TRUE(IsLastShown(EasyRoot()));
  EXPECT_TRUE(card());
  Screenshot("easy_mode_faq_card");
  Play({away, sim::Wait(300ms)});
  EXPECT_FALSE(card());
}

}  // namespace
}  // namespace frontend
