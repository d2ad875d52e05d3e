// The advanced mode: its tabs and pages, and settings changed through their rows.
#include "frontend/pages/advanced/advanced_mode.h"

#include "boot/options/option_lists.h"
#include "engine/database/database.h"
#include "engine/hii/languages.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"
#include "frontend/controls/control_row.h"
#include "frontend/forms.h"
#include "frontend/pages/easy/easy_mode.h"
#include "frontend/tree/navigation.h"
#include "gui/core/focus_manager.h"
#include "gui/render/desktop.h"
#include "gui/widgets/theme.h"
#include "strings/dialogs.h"
#include "tests/host/setup/setup_fixture.h"
#include "tests/host/support/engine_machine.h"
#include "tests/host/support/ifr_builder.h"
#include "tests/host/support/load_options.h"
#include "tests/sim/device_paths.h"
#include "tests/sim/form_driver.h"

namespace frontend {
namespace {

constexpr Guid kSetupGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;

engine::VariableIndex SetupIndex() {
  for (const engine::VariableRecord& record : engine::VariableList()) {
    if (record.name == u"Setup") return record.index;
  }
  sim::Fail("no Setup variable");
}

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

// The Serial Port page: a checkbox that greys one row and hides another, a hexadecimal number, a one-of and a string.
const sim::Steps kToSerialPort = {sim::kRight, sim::kRight, sim::kDown, sim::kDown, sim::kEnter, sim::Wait(200ms),
                                  sim::kDown,  sim::kDown,  sim::kDown, sim::kDown, sim::kEnter, sim::Wait(200ms)};

TEST_F(SetupTest, SettingsChangeByKeysAndConditionsFollowAtOnce) {
  EXPECT_EQ(Enter(kToSerialPort), sim::Ending::kPaused);
  Screenshot("advanced_serial_port");
  const auto setup = [] { return engine::CopyCachedVariable(SetupIndex()); };
  // The address, in hexadecimal; then the baud rate; then the console's name.
  Play({sim::kDown, sim::kDown, u"2F8", sim::kEnter, sim::Wait(100ms)});
  EXPECT_EQ(*ReadAt<uint16_t>(setup(), 98), 0x2F8);
  Play({sim::kDown, sim::kEnter, sim::kUp, sim::kEnter, sim::Wait(300ms)});
  EXPECT_EQ(*ReadAt<uint32_t>(setup(), 100), 57600u);
  Play({sim::kDown, u"Lab 7", sim::kEnter, sim::Wait(100ms)});
  EXPECT_EQ(sim::Utf8(TextFromBytes(ByteSpan(setup()).subspan(104, 32))), "Lab 7");
  Screenshot("advanced_serial_port_changed");

  // The checkbox: the address greys and the baud rate goes.
  Play({sim::kUp, sim::kUp, sim::kUp, sim::kEnter, sim::Wait(300ms)});
  EXPECT_EQ(*ReadAt<uint8_t>(setup(), 96), 0);
  Screenshot("advanced_serial_port_off");

  // F10 lists the changes, and "Ok" stores them and resets.
  Play({sim::kF10, sim::Wait(300ms)});
  Screenshot("advanced_pending_changes");
  EXPECT_EQ(Play({sim::kEnter}), sim::Ending::kReset);
  const Bytes stored = *machine.variables.Get(u"Setup", kSetupGuid);
  EXPECT_EQ(*ReadAt<uint16_t>(stored, 98), 0x2F8);
  EXPECT_EQ(*ReadAt<uint32_t>(stored, 100), 57600u);
  EXPECT_EQ(*ReadAt<uint8_t>(stored, 96), 0);
}

TEST_F(SetupTest, AFormSetThatComesDuringSetupGetsARowAndLosesItWhenItGoes) {
  sim::FormDriver driver;
  const auto publish = [&] {
    using namespace support::ifr;
    support::Publish(driver, FormSet({Form(1, {})}), {{kFormSetTitle, u"Gadget Settings"}});
  };
  EXPECT_EQ(Enter({sim::kRight, sim::kRight, sim::Wait(300ms)}), sim::Ending::kPaused);
  EXPECT_FALSE(ShowsText(u"Gadget Settings"));

  Play({publish, sim::Wait(300ms)});
  EXPECT_TRUE(ShowsText(u"Gadget Settings"));
  Screenshot("advanced_driver_row");

  Play({[&] { driver.Withdraw(); }, sim::Wait(300ms)});
  EXPECT_FALSE(ShowsText(u"Gadget Settings"));
}

TEST_F(SetupTest, ARuleThatForbidsSavingKeepsSetupOpenAndTheStoreAsItWas) {
  using namespace support::ifr;
  sim::FormDriver driver;
  driver.blocks[u"Settings"] = Bytes(8);
  support::Publish(
      driver,
      FormSet({VarStore(kStore, "Settings", 8),
               Form(1, {Numeric({1}, {Check(uefi::ifr::Op::kNoSubmitIf, 3, {Code(uefi::ifr::Op::kTrue)})})})}),
      {{kFormSetTitle, u"Locked Settings"}, {3, u"These settings cannot be saved."}});
  const Bytes before = *machine.variables.Get(u"Setup", kSetupGuid);
  EXPECT_EQ(Enter(kToSerialPort), sim::Ending::kPaused);
  Play({sim::kDown, sim::kEnter, sim::Wait(200ms), sim::kF10, sim::Wait(300ms), sim::kEnter, sim::Wait(300ms)});
  Screenshot("advanced_submit_error");
  EXPECT_TRUE(ShowsText(u"Submit error"));
  EXPECT_EQ(Play({sim::kEnter, sim::Wait(300ms)}), sim::Ending::kPaused);
  EXPECT_TRUE(ShowsText(u"Serial Port"));
  EXPECT_EQ(*machine.variables.Get(u"Setup", kSetupGuid), before);
}

sim::Step ToTab(engine::FormId form) {
  return [form] { GoToPage(FindPageByFormId(form)->id); };
}

TEST_F(SetupTest, LegacyGroupsAreNamedByTheirDevicesAndOtherDriversToolsByThemselves) {
  using uefi::BbsType;
  support::LegacyBios bios;
  bios.AddDevice(BbsType::kHardDisk, "Stick");
  bios.AddDevice(BbsType::kNetwork, "PXE");
  support::SetBootOption(1, support::LoadOptionBytes(u"USB", support::BbsPath(BbsType::kHardDisk)));
  support::SetBootOption(2, support::LoadOptionBytes(u"Network", support::BbsPath(BbsType::kNetwork)));
  support::SetNumbers(u"BootOrder", {1, 2});
  machine.variables.Set(u"LegacyDevOrder", "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid,
                        sim::Join({support::LegacyGroupBytes(BbsType::kHardDisk, {0}),
                                   support::LegacyGroupBytes(BbsType::kNetwork, {1})}));
  boot::BuildBootOptionLists();

  // Two tools, of which the second names a package list that does not exist, and a count that claims a third.
  sim::FormDriver driver;
  constexpr uefi::StringId kToolName = 3;
  const uefi::HiiHandle tools =
      support::Publish(driver, support::ifr::FormSet({support::ifr::Form(1, {})}),
                       {{support::ifr::kFormSetTitle, u"Gadget"}, {kToolName, u"Gadget Flasher"}});
  const auto entry = [](uint64_t handle, uefi::StringId prompt, uint16_t question) {
    return sim::Join({sim::ValueBytes(handle), sim::ValueBytes(prompt), sim::ValueBytes(question)});
  };
  machine.variables.Set(
      u"DriverTools", "93A4D6F8-0B27-4C51-BE83-5F71E2C90A6D"_guid,
      sim::Join({sim::ValueBytes<uint16_t>(3), entry(reinterpret_cast<uintptr_t>(tools), kToolName, 7),
                 entry(0xDEAD'0000, kToolName, 8)}));

  EXPECT_EQ(Enter({sim::Wait(300ms), ToTab(kBootForm), sim::Wait(300ms)}), sim::Ending::kPaused);
  Screenshot("advanced_legacy_groups");
  EXPECT_TRUE(ShowsText(u"USB Device BBS Priorities"));
  EXPECT_TRUE(ShowsText(u"Network Device BBS Priorities"));
  EXPECT_FALSE(ShowsText(u"Hard Drive BBS Priorities"));

  Play({ToTab(kToolForm), sim::Wait(300ms)});
  Screenshot("advanced_driver_tools");
  EXPECT_TRUE(ShowsText(u"Gadget Flasher"));
}

// The Boot tab's order and its boot override, over three options of which the last is hidden.
class HiddenBootOption : public SetupTest, public testing::WithParamInterface<bool> {};

TEST_P(HiddenBootOption, IsLeftOutOfTheBootTabOnlyWhileHiddenOptionsAreHidden) {
  const bool hiding = GetParam();
  const Bytes path = sim::PciPath(9, 0);
  support::SetBootOption(1, support::LoadOptionBytes(u"Disk", path));
  support::SetBootOption(2, support::LoadOptionBytes(u"Network", path));
  support::SetBootOption(
      3, support::LoadOptionBytes(u"Recovery", path, support::kActiveOption | boot::LoadOption::kHidden));
  support::SetNumbers(u"BootOrder", {1, 2, 3});
  boot::BuildBootOptionLists();
  boot::State().hide_hidden_options = hiding;

  EXPECT_EQ(Enter({sim::Wait(300ms), ToTab(kBootForm), sim::Wait(300ms)}), sim::Ending::kPaused);
  Screenshot(hiding ? "advanced_boot_hiding" : "advanced_boot_showing");
  EXPECT_TRUE(ShowsText(u"Boot Option #2"));
  EXPECT_EQ(ShowsText(u"Boot Option #3"), !hiding);
  EXPECT_EQ(ShowsText(u"Recovery"), !hiding);
  EXPECT_TRUE(ShowsText(u"Network"));
}

INSTANTIATE_TEST_SUITE_P(Hiding, HiddenBootOption, testing::Bool());

// A new language holds at once on every page; leaving without saving goes back to the one that setup was entered in.
TEST_F(SetupTest, ALanguageChosenTakesOverAndDiscardingTakesItBack) {
  EXPECT_EQ(Enter({sim::Wait(300ms), sim::kEnter, sim::kDown, sim::kEnter, sim::Wait(300ms)}), sim::Ending::kPaused);
  EXPECT_EQ(engine::PlatformLanguageCache(), "fr-FR");
  Screenshot("advanced_french");
  EXPECT_EQ(Play({sim::kEscape, sim::Wait(200ms), sim::kEnter, sim::Wait(200ms), sim::kRight, sim::kEnter}),
            sim::Ending::kReturned);
  EXPECT_EQ(engine::PlatformLanguageCache(), "en-US");
}

// The time picker, low on the Main tab, unfolds below the page's edge: the page scrolls until its buttons show.
TEST_F(SetupTest, APickerLowOnThePageScrollsItsButtonsIntoSight) {
  constexpr int kPageBottom = 81 + 30 + 466;
  EXPECT_EQ(Enter({sim::Wait(300ms), sim::kDown, sim::kDown, sim::kEnter, sim::Wait(300ms)}), sim::Ending::kPaused);
  // The focus is on the hour, within the picker.
  const gui::CView* picker = gui::CFocusManager::Instance().GetFocus();
  while (picker != nullptr && NodeOfView(picker) == nullptr) picker = picker->GetParent();
  ASSERT_NE(picker, nullptr);
  Screenshot("advanced_time_picker");
  EXPECT_GT(picker->GetHeight(), 60);
  EXPECT_LE(picker->GetBounds().bottom, kPageBottom);
}

// Tab goes from one area of the page to the next, the bars' buttons and the clock among them, and round to the first.
TEST_F(SetupTest, TabGoesRoundTheAreasOfBothModes) {
  constexpr int kMostAreas = 20;
  const auto expect_round = [&](std::string_view mode) {
    SCOPED_TRACE(mode);
    Play({sim::kTab, sim::Wait(100ms)});
    const UiNode* first = FocusedNode();
    ASSERT_NE(first, nullptr);
    int tabs = 0;
    do {
      Play({sim::kTab, sim::Wait(100ms)});
    } while (FocusedNode() != first && ++tabs < kMostAreas);
    EXPECT_EQ(FocusedNode(), first);
  };
  EXPECT_EQ(Enter({sim::Wait(300ms)}), sim::Ending::kPaused);
  expect_round("advanced");
  Play({sim::kF7, sim::Wait(300ms)});
  ASSERT_TRUE(IsLastShown(EasyRoot()));
  expect_round("easy");
}

// Focuses the button or the row whose text this is.
void FocusText(const gui::CView& view, TextView text) {
  if (const gui::CWidget* widget = gui::WidgetOf(&view); widget && widget->GetBoundValue().text() == text) {
    UiNode* node = NodeOfView(&view);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(FocusNode(*node));
    return;
  }
  for (const gui::CView& child : view.Children()) {
    if (child.IsVisible()) FocusText(child, text);
  }
}

// The machine has no shell to start: the user learns so, and stays where he was.
TEST_F(SetupTest, AShellThatWillNotStartIsExplained) {
  const auto open = [](TextView text) { return [text] { FocusText(gui::CDesktop::Instance().GetView(), text); }; };
  EXPECT_EQ(Enter({sim::Wait(300ms), open(u"Tool"), sim::kEnter, sim::Wait(300ms), open(u"UEFI Shell"), sim::kEnter,
                   sim::Wait(500ms)}),
            sim::Ending::kPaused);
  Screenshot("advanced_shell_missing");
  EXPECT_TRUE(ShowsText(engine::EngineString(str::kSecureBootNotice)));
  EXPECT_EQ(Play({sim::kEnter, sim::Wait(300ms)}), sim::Ending::kPaused);
  EXPECT_FALSE(ShowsText(engine::EngineString(str::kSecureBootNotice)));
  EXPECT_TRUE(ShowsText(u"UEFI Shell"));
}

class MakersLogo : public SetupTest, public testing::WithParamInterface<uint8_t> {};

// Byte 9 of the board's items says that the board is sold without the maker's logo; the page's title then takes its
// place at the left of the band, in both modes.
TEST_P(MakersLogo, LeadsTheBandUnlessTheBoardIsSoldWithoutIt) {
  constexpr Guid kBoardItemsGuid = "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid;
  constexpr size_t kWithoutLogo = 9;
  const uint8_t without_logo = GetParam();
  Bytes items = *machine.variables.Get(u"SIBoardItemControl", kBoardItemsGuid);
  items[kWithoutLogo] = std::byte{without_logo};
  machine.variables.Set(u"SIBoardItemControl", kBoardItemsGuid, items);

  const auto expect_band = [&](std::string_view mode) {
    SCOPED_TRACE(mode);
    const size_t logo = machine.screen.Count(gui::theme::kAccent, 22, 7, 89, 35);
    const size_t title = machine.screen.Count(gui::theme::kText, 22, 7, 89, 35);
    if (without_logo != 0) {
      EXPECT_EQ(logo, 0u);
      EXPECT_GT(title, 0u);
    } else {
      EXPECT_GT(logo, 100u);
      EXPECT_EQ(title, 0u);  // Beside it, not over it.
    }
  };
  EXPECT_EQ(Enter({sim::Wait(300ms)}), sim::Ending::kPaused);
  expect_band("advanced");
  Screenshot(without_logo != 0 ? "advanced_without_logo" : "advanced_with_logo");
  Play({sim::kF7, sim::Wait(300ms)});
  ASSERT_TRUE(IsLastShown(EasyRoot()));
  expect_band("easy");
  Screenshot(without_logo != 0 ? "easy_mode_without_logo" : "easy_mode_with_logo");
}

INSTANTIATE_TEST_SUITE_P(Frames, MakersLogo, testing::Values(0, 1));

}  // namespace
}  // namespace frontend
