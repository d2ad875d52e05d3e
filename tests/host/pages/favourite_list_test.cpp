// The list of favourite settings, its defaults and "MyFav".
#include "frontend/pages/favourites/favourite_list.h"

#include "engine/database/database.h"
#include "engine/hii/strings.h"
#include "tests/host/pages/pages_test.h"

namespace frontend {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Both "MyFav" and "CheckFavDelAll" are stored under this GUID.
constexpr Guid kFavouritesGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

class FavouriteListTest : public PagesTest {
 protected:
  // Lists only favourites whose control exists, as FavouriteControls leaves the others out. A
  // control without a string shows up as "?", so it fails a comparison instead of vanishing.
  static std::vector<std::string> Prompts() {
    std::vector<std::string> prompts;
    for (const auto& control : FavouriteControls()) {
      prompts.push_back(Narrow(engine::GetHiiString(control->hii_handle, control->prompt).value_or(u"?")));
    }
    return prompts;
  }

  // A missing variable and an empty one look the same here. DeletedAll keeps them apart, since a
  // missing flag gives nullopt and a cleared one a single 0 byte.
  Bytes Stored() const { return machine.variables.Get(u"MyFav", kFavouritesGuid).value_or(Bytes()); }
  std::optional<Bytes> DeletedAll() const { return machine.variables.Get(u"CheckFavDelAll", kFavouritesGuid); }
};

// Compared in any order, but each prompt must occur exactly once, so a default added twice fails
// as well.
const std::vector<std::string> kDefaults = {"Overclock Tuner",
                                            "Memory Frequency",
                                            "CPU Core Voltage",
                                            "CPU Core Voltage Override",
                                            "CPU Offset Mode Sign",
                                            "CPU Core Voltage Offset",
                                            "CPU Current Capability",
                                            "DRAM Voltage",
                                            "SATA Mode",
                                            "CPU Configuration",
                                            "Onboard Devices",
                                            "Fast Boot",
                                            "Compatibility Support (CSM)",
                                            "POST Delay Time (s)",
                                            "Boot Logo Display",
                                            "Setup Mode"};

TEST_F(FavouriteListTest, AFirstBootOffersTheDefaultsOnceAndSavesThem) {
  AddDefaultFavourites();
  LoadFavourites();
  AddDefaultFavourites();  // Setup is entered a second time.
  EXPECT_THAT(Prompts(), testing::UnorderedElementsAreArray(kDefaults));
  EXPECT_TRUE(FavouritesChanged());

  ASSERT_OK(SaveFavourites());
  // An entry takes six bytes: three 16-bit numbers, low byte first.
  EXPECT_EQ(Stored().size(), 6 * Favourites().size());
}

TEST_F(FavouriteListTest, AStoredListIsKeptAndGrowsWithoutALimit) {
  // The first six bytes read as 1, 2 and 0x2719, which is 10009. The lone 7 is too short for
  // another entry and is dropped.
  machine.variables.Set(u"MyFav", kFavouritesGuid, MakeBytes({1, 0, 2, 0, 0x19, 0x27, 7}), uefi::kPersistentPublic);
  AddDefaultFavourites();
  LoadFavourites();
  EXPECT_THAT(Favourites(), ElementsAre(ControlKey{1, 2, 10009}));
  EXPECT_THAT(FavouriteControls(), IsEmpty());  // No such control, but it stays.

  // The key is already in the list, so it is refused. The loop then adds 150 new ones, 100 to 249,
  // which makes 151 with the stored entry.
  EXPECT_FALSE(AddFavourite({1, 2, 10009}));
  for (uint16_t key = 100; key < 250; ++key) EXPECT_TRUE(AddFavourite({key, 0, 10009}));
  EXPECT_EQ(DeletedAll(), MakeBytes({0}));
  ASSERT_OK(SaveFavourites());
  // Kept in a variable because both iterators below must come from the same object; two calls of
  // Stored() would give two separate copies.
  const Bytes stored = Stored();
  ASSERT_EQ(stored.size(), 6 * 151);
  // The key added last, 249, is also the last one stored.
  EXPECT_EQ(Bytes(stored.end() - 6, stored.end()), MakeBytes({249, 0, 0, 0, 0x19, 0x27}));

  EXPECT_TRUE(RemoveFavourite({1, 2, 10009}));
  EXPECT_FALSE(RemoveFavourite({1, 2, 10009}));
  EXPECT_THAT(Favourites(), SizeIs(150));
}

TEST_F(FavouriteListTest, DeleteAllHoldsForLaterBootsAndRecoverBringsTheDefaultsBack) {
  AddDefaultFavourites();
  LoadFavourites();
  DeleteAllFavourites();
  // The flag is 1 without any call of SaveFavourites, so the choice holds even if nothing is saved
  // afterwards.
  EXPECT_EQ(DeletedAll(), MakeBytes({1}));
  EXPECT_THAT(Favourites(), IsEmpty());

  // Clears the flag and refills the list in memory at once, with no new call of LoadFavourites.
  RecoverDefaultFavourites();
  EXPECT_EQ(DeletedAll(), MakeBytes({0}));
  EXPECT_THAT(Prompts(), testing::UnorderedElementsAreArray(kDefaults));
}

// Removing them one by one and saving is the same choice as "Delete All".
TEST_F(FavouriteListTest, AnEmptyListThatIsSavedStaysEmpty) {
  AddDefaultFavourites();
  LoadFavourites();
  // Loops over a copy, because RemoveFavourite shrinks the list itself and would upset a loop
  // running over it.
  for (const ControlKey favourite : std::vector(Favourites())) EXPECT_TRUE(RemoveFavourite(favourite));
  ASSERT_OK(SaveFavourites());
  EXPECT_THAT(Stored(), IsEmpty());
  // Saving the empty list sets the flag, which is what keeps the defaults away at the next boot.
  EXPECT_EQ(DeletedAll(), MakeBytes({1}));
}

TEST_F(FavouriteListTest, NoDefaultsAfterDeleteAllInAnEarlierBoot) {
  // Only the flag is present and there is no "MyFav", so this would pass for a first boot if
  // AddDefaultFavourites did not heed the flag.
  machine.variables.Set(u"CheckFavDelAll", kFavouritesGuid, MakeBytes({1}), uefi::kPersistentPrivate);
  AddDefaultFavourites();
  LoadFavourites();
  EXPECT_THAT(Favourites(), IsEmpty());
}

}  // namespace
}  // namespace frontend
