// Favourites, search and the start page, reached from the running setup as the user reaches them.
#include "boot/options/option_lists.h"
#include "engine/database/database.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"
#include "engine/variables/indices.h"
#include "frontend/forms.h"
#include "frontend/monitor/live_values.h"
#include "frontend/pages/advanced/advanced_mode.h"
#include "frontend/pages/favourites/favourite_list.h"
#include "frontend/pages/favourites/picker_tree.h"
#include "frontend/tree/navigation.h"
#include "gui/render/desktop.h"
#include "gui/widgets/widget.h"
#include "tests/host/setup/setup_fixture.h"
#include "tests/host/support/load_options.h"
#include "tests/host/support/shown_page.h"
#include "tests/sim/device_paths.h"

namespace frontend {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Guid kFavouritesGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;
constexpr Guid kSetupGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
constexpr size_t kSerialEnabled = 96;
constexpr Guid kStartOrderGuid = "4DB88A62-6721-47A0-9082-280B00323594"_guid;
const sim::Steps kSaveAndReset = {sim::kF10, sim::Wait(300ms), sim::kEnter};

TEST_F(SetupTest, AFavouriteAddedInThePickerIsSavedWithTheSettings) {
  EXPECT_EQ(Enter({sim::Wait(500ms), sim::kF3, sim::Wait(500ms)}), sim::Ending::kPaused);
  Screenshot("favourites_picker");
  // The entry that has the focus explains its setting.
  const std::vector<PickerEntry> tree = PickerTree(*FindPageByFormId(kStartForm));
  ASSERT_FALSE(tree.empty());
  const Text help = HelpText(*tree.front().control);
  ASSERT_FALSE(help.empty());
  EXPECT_TRUE(ShowsText(help));
  Play({sim::kDown, sim::Wait(300ms)});
  EXPECT_FALSE(ShowsText(help));
  Play({sim::kUp, sim::Wait(300ms)});
  const size_t defaults = Favourites().size();
  // The first entry of the Main tab's tree, then Escape back to the tab.
  Play({sim::kEnter, sim::Wait(300ms)});
  Screenshot("favourites_added");
  Play({sim::kEscape, sim::Wait(300ms)});
  EXPECT_EQ(Favourites().size(), defaults + 1);
  EXPECT_TRUE(ShowsText(u"Main"));
  // The favourites' tab lists it after the defaults, as a row that changes the setting.
  Play({sim::kLeft, sim::Wait(500ms)});
  Screenshot("favourites_tab");
  EXPECT_TRUE(ShowsText(u"Fast Boot"));
  EXPECT_TRUE(ShowsText(u"System Date"));
  EXPECT_EQ(Play(kSaveAndReset), sim::Ending::kReset);
  EXPECT_EQ(machine.variables.Get(u"MyFav", kFavouritesGuid)->size(), 6 * (defaults + 1));
}

// Each page's tree keeps what the toolbar's switch made of it.
TEST_F(SetupTest, ThePickersTreesAreExpandedEachByItself) {
  const sim::Step expand_all = sim::Click(511, 640);
  const sim::Step main_tab = sim::Click(41, 120);
  const sim::Step boot_tab = sim::Click(41, 212);
  EXPECT_EQ(Enter({sim::Wait(500ms), sim::kF3, sim::Wait(500ms), expand_all, sim::Wait(300ms)}), sim::Ending::kPaused);
  EXPECT_TRUE(ShowsText(u"collapse all"));
  Play({boot_tab, sim::Wait(300ms)});
  EXPECT_TRUE(ShowsText(u"expand all"));
  Play({main_tab, sim::Wait(300ms)});
  EXPECT_TRUE(ShowsText(u"collapse all"));
  Play({expand_all, sim::Wait(300ms)});
  EXPECT_TRUE(ShowsText(u"expand all"));
}

const engine::ControlRecord& ControlByPrompt(TextView prompt) {
  for (const auto& control : engine::LiveControls()) {
    if (engine::GetHiiString(control->hii_handle, control->prompt) == prompt) return *control;
  }
  sim::Fail("no control " + sim::Utf8(prompt));
}

// Its page stands beneath the favourites' tab, and the way back from it leads to the favourites, by the back row and by
// Escape alike.
TEST_F(SetupTest, AFavouriteSubmenuLeadsBackToTheFavourites) {
  EXPECT_EQ(Enter({sim::Wait(500ms)}), sim::Ending::kPaused);
  const engine::ControlRecord& security = ControlByPrompt(u"Security");
  DeleteAllFavourites();
  ASSERT_TRUE(AddFavourite(KeyOf(security)));
  const auto shown_form = [] { return CurrentAdvancedPage()->form_id; };

  Play({sim::kLeft, sim::Wait(500ms)});
  ASSERT_EQ(shown_form(), kFavouritesForm);
  Play({sim::kEnter, sim::Wait(500ms)});
  ASSERT_EQ(CurrentAdvancedPage()->id, security.destination);
  Screenshot("favourite_submenu");
  EXPECT_TRUE(ShowsText(u"My Favorites\\Security"));
  Play({sim::kEscape, sim::Wait(500ms)});
  EXPECT_EQ(shown_form(), kFavouritesForm);

  // The back row is the page's first.
  Play({sim::kEnter, sim::Wait(500ms), sim::kEnter, sim::Wait(500ms)});
  EXPECT_EQ(shown_form(), kFavouritesForm);

  // Under its own tab, the page leads back to its own parent.
  GoToControl(security);
  Play({sim::Wait(300ms), sim::kEnter, sim::Wait(500ms), sim::kEscape, sim::Wait(500ms)});
  EXPECT_EQ(CurrentAdvancedPage()->id, security.page);
}

void CollectStates(const gui::CView& view, TextView text, std::vector<gui::WidgetState>& states) {
  if (!view.IsVisible()) return;
  if (const gui::CWidget* widget = gui::WidgetOf(&view); widget && widget->GetBoundValue().text() == text) {
    states.push_back(widget->GetState());
  }
  for (const gui::CView& child : view.Children()) CollectStates(child, text, states);
}

// Of the widgets on show with this text.
std::vector<gui::WidgetState> StatesOfShown(TextView text) {
  std::vector<gui::WidgetState> states;
  CollectStates(gui::CDesktop::Instance().GetView(), text, states);
  return states;
}

// The picker goes by the forms: its tree offers no setting that is hidden or greyed, and its list hides a favourite
// that is hidden and greys one that is greyed.
TEST_F(SetupTest, ThePickerShowsSettingsAsTheirFormsDo) {
  Bytes setup = *machine.variables.Get(u"Setup", kSetupGuid);
  setup[kSerialEnabled] = std::byte{0};  // Which greys the port's address and hides its baud rate.
  machine.variables.Set(u"Setup", kSetupGuid, setup);
  EXPECT_EQ(Enter({sim::Wait(500ms)}), sim::Ending::kPaused);
  for (const TextView prompt : {u"I/O Address", u"Baud Rate"})
    ASSERT_TRUE(AddFavourite(KeyOf(ControlByPrompt(prompt))));
  const sim::Step advanced_tab = sim::Click(41, 166);
  const sim::Step expand_all = sim::Click(511, 640);
  const sim::Step page_down = sim::Click(280, 640);
  Play({sim::kF3, sim::Wait(500ms), advanced_tab, sim::Wait(300ms), expand_all, sim::Wait(300ms), page_down,
        sim::Wait(300ms)});
  Screenshot("favourites_picker_conditions");
  EXPECT_THAT(StatesOfShown(u"Baud Rate"), IsEmpty());
  EXPECT_THAT(StatesOfShown(u"I/O Address"), ElementsAre(gui::WidgetState::kDisabled));
  EXPECT_THAT(StatesOfShown(u"Serial Port"), ElementsAre(gui::WidgetState::kNormal)) << "the tree shows their page";
}

// The voltage that the hardware uses now stands beside its setting on the favourites' tab as on the Tuning tab.
TEST_F(SetupTest, TheFavouritesShowTheLiveValuesOfTheirSettings) {
  EXPECT_EQ(Enter({sim::Wait(500ms), sim::kLeft, sim::Wait(1500ms)}), sim::Ending::kPaused);
  ASSERT_EQ(CurrentAdvancedPage()->form_id, kFavouritesForm);
  const engine::ControlRecord& voltage = ControlByPrompt(u"CPU Core Voltage");
  const Text live = GetMonitorItemText(voltage.prompt, MonitorSelector::kVoltage);
  ASSERT_TRUE(live.ends_with(u"V")) << sim::Utf8(live);
  Screenshot("favourites_live_values");
  EXPECT_TRUE(ShowsText(live));
}

TEST_F(SetupTest, SearchFindsSettingsByAWordAndGoesBackWhereItCameFrom) {
  EXPECT_EQ(Enter({sim::Wait(500ms), sim::kF9, sim::Wait(300ms), u"boot", sim::kEnter, sim::Wait(500ms)}),
            sim::Ending::kPaused);
  Screenshot("search_boot");
  EXPECT_TRUE(ShowsText(u"Fast Boot"));
  Play({sim::kEscape, sim::Wait(300ms)});
  EXPECT_FALSE(ShowsText(u"Fast Boot"));
  EXPECT_TRUE(ShowsText(u"Main"));

  // One character is not enough.
  Play({sim::kF9, sim::Wait(300ms), u"a", sim::kEnter, sim::Wait(300ms)});
  EXPECT_TRUE(ShowsText(u"A query requires a minimum of two characters."));
}

TEST_F(SetupTest, TheStartPageKeepsTheOrderOfItsButtons) {
  // Escape and "Ok" leave the settings, and the start page shows.
  EXPECT_EQ(Enter({sim::Wait(500ms), sim::kEscape, sim::Wait(300ms), sim::kEnter, sim::Wait(500ms)}),
            sim::Ending::kPaused);
  EXPECT_TRUE(ShowsText(u"UEFI Shell"));
  // The first button has the focus; it moves one place on, and the setup button brings the advanced mode back.
  Play({sim::CharKey(u'-'), sim::Wait(300ms)});
  Screenshot("start_page_moved");
  Play({sim::kEnter, sim::Wait(500ms)});
  EXPECT_TRUE(ShowsText(u"Main"));
  EXPECT_EQ(Play(kSaveAndReset), sim::Ending::kReset);
  EXPECT_EQ(machine.variables.Get(u"FPLayoutOrder", kStartOrderGuid), MakeBytes({6, 0, 5, 0, 7, 0, 8, 0, 9, 0}));
}

// The start page's boot page stores its order at once, and setup's cache takes it too: a later save keeps it.
TEST_F(SetupTest, TheBootPagesOrderOutlivesALaterSave) {
  const Bytes path = sim::PciPath(9, 0);
  support::SetBootOption(1, support::LoadOptionBytes(u"First disk", path));
  support::SetBootOption(2, support::LoadOptionBytes(u"Second disk", path));
  support::SetBootOption(3, support::LoadOptionBytes(u"Network", path));
  support::SetNumbers(u"BootOrder", {1, 2, 3});
  boot::BuildBootOptionLists();
  EXPECT_EQ(Enter({sim::Wait(500ms), sim::kEscape, sim::Wait(300ms), sim::kEnter, sim::Wait(500ms)}),
            sim::Ending::kPaused);
  // The fourth button opens the boot page; its first row is dragged one place down, and leaving asks to keep it.
  Play({sim::kRight, sim::kRight, sim::kRight, sim::kEnter, sim::Wait(500ms), sim::MoveTo(600, 164), sim::ButtonDown(),
        sim::MoveTo(600, 218), sim::MoveTo(600, 250), sim::ButtonUp(), sim::Wait(300ms)});
  Screenshot("start_boot_page_moved");
  Play({sim::kEscape, sim::Wait(300ms), sim::kEnter, sim::Wait(500ms)});
  EXPECT_THAT(support::GetNumbers(u"BootOrder"), ElementsAre(2, 3, 1));

  Play({support::ClickOn(u"UEFI BIOS Utility"), sim::Wait(500ms)});
  EXPECT_TRUE(IsLastShown(AdvancedRoot()));
  EXPECT_EQ(engine::CopyCachedVariable(engine::kBootOrderVariable), MakeBytes({2, 0, 3, 0, 1, 0}));
  EXPECT_EQ(Play(kSaveAndReset), sim::Ending::kReset);
  EXPECT_THAT(support::GetNumbers(u"BootOrder"), ElementsAre(2, 3, 1));
}

}  // namespace
}  // namespace frontend
