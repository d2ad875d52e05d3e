// Favourites, search and the start page, reached from the running setup as the user reaches them.
#include "frontend/pages/favourites/favourite_list.h"
#include "tests/host/setup/setup_fixture.h"

namespace frontend {
namespace {

constexpr Guid kFavouritesGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;
constexpr Guid kStartOrderGuid = "4DB88A62-6721-47A0-9082-280B00323594"_guid;
const sim::Steps kSaveAndReset = {sim::kF10, sim::Wait(300ms), sim::kEnter};

TEST_F(SetupTest, AFavouriteAddedInThePickerIsSavedWithTheSettings) {
  EXPECT_EQ(Enter({sim::Wait(500ms), sim::kF3, sim::Wait(500ms)}), sim::Ending::kPaused);
  Screenshot("favourites_picker");
  const size_t defaults = Favourites().size();
  // The first entry of the Main tab's tree, then Escape back to the tab.
  Play({sim::kEnter, sim::Wait(300ms), sim::kEscape, sim::Wait(300ms)});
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
  // The first button moves one place on, and the setup button brings the advanced mode back.
  Play({sim::kRight, sim::CharKey(u'-'), sim::Wait(300ms)});
  Screenshot("start_page_moved");
  Play({sim::kEnter, sim::Wait(500ms)});
  EXPECT_TRUE(ShowsText(u"Main"));
  EXPECT_EQ(Play(kSaveAndReset), sim::Ending::kReset);
  EXPECT_EQ(machine.variables.Get(u"FPLayoutOrder", kStartOrderGuid), MakeBytes({6, 0, 5, 0, 7, 0, 8, 0, 9, 0}));
}

}  // namespace
}  // namespace frontend
