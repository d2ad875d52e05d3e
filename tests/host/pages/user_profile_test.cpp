// The page that moves the whole set of settings between a USB drive and the board's profile function.
#include "frontend/storage/user_profile.h"

#include "platform/uefi/pool.h"
#include "tests/host/pages/pages_test.h"
#include "tests/sim/volume.h"

namespace frontend {
namespace {

using uefi::ProfileOperation;
using uefi::ProfileResult;

// Stands in for the board's profile function.
struct FakeProfile {
  ProfileResult result = ProfileResult::kSuccess;
  Bytes image = MakeBytes({'N', 'E', 'W'});
  Bytes loaded;
  int saves = 0;
};

FakeProfile& Profile() {
  static FakeProfile profile;
  return profile;
}

ProfileResult EFIAPI ProfileCallback(ProfileOperation operation, size_t* size, void** buffer) {
  FakeProfile& profile = Profile();
  if (operation == ProfileOperation::kLoad) {
    profile.loaded = Copy(BytesAt(*buffer, *size));
    return profile.result;
  }
  ++profile.saves;
  if (profile.result == ProfileResult::kSuccess) {
    *buffer = uefi::CopyToPool(profile.image).release();
    *size = profile.image.size();
  }
  return profile.result;
}

class UserProfileTest : public PagesTest {
 protected:
  UserProfileTest() { Profile() = {}; }  // What an earlier case did with it does not count here.

  // The steps, then Escape and "Yes" to leave the page.
  void Run(sim::Steps steps) {
    steps.insert(steps.end(), {sim::kEscape, sim::kEnter});
    Given(steps);
    ASSERT_OK(LaunchUserProfile(ProfileCallback));
  }

  sim::Step Expect(TextView text) {
    return [text = Text(text)] { EXPECT_TRUE(Shows(text)) << Narrow(text); };
  }

  sim::Volume stick{sim::Bus::kUsb};
};

TEST_F(UserProfileTest, SavesUnderTheTypedNameAndReplacesAnOlderFile) {
  stick.Write(u"\\BACKUP.CMO", "OLD");
  Run({sim::kF2, u"BACKUP", sim::kEnter, Expect(u"BIOS settings saved: fs0:\\BACKUP.CMO"), Screenshot("profile_saved"),
       sim::kEnter});
  EXPECT_EQ(stick.Read(u"\\BACKUP.CMO"), MakeBytes({'N', 'E', 'W'}));
  EXPECT_THAT(stick.List(), testing::ElementsAre(u"BACKUP.CMO"));
  EXPECT_EQ(stick.open_files(), 0);
}

// The drive has room for the new profile only once the old one is gone, and the old one stays.
TEST_F(UserProfileTest, AStickTooFullForTheNewProfileKeepsTheOldOne) {
  stick.Write(u"\\BACKUP.CMO", "OLD");
  stick.capacity = 6;
  Profile().image = Copy(AsciiBytes("NEW IMAGE"));
  Run({sim::kF2, u"BACKUP", sim::kEnter, Expect(u"VORN User Profile failed to save the profile."),
       Screenshot("profile_full_stick"), sim::kEnter});
  EXPECT_EQ(stick.Read(u"\\BACKUP.CMO"), MakeBytes({'O', 'L', 'D'}));
  EXPECT_THAT(stick.List(), testing::ElementsAre(u"BACKUP.CMO"));
  EXPECT_EQ(stick.open_files(), 0);
}

// F12 lists the drives afresh for itself, and numbers them without the stick that has gone. The page goes on with the
// drive that it shows: the profile is saved there, or not at all, but never on another drive of the number shown.
TEST_F(UserProfileTest, SavesOnTheChosenStickAfterACaptureHasListedTheDrivesAgain) {
  sim::Volume second(sim::Bus::kUsb, u"", 1);
  sim::Volume disk(sim::Bus::kSata);
  disk.Write(u"\\BACKUP.CMO", "DISK");
  const sim::Steps choose_the_second_stick = {sim::Click(118, 268), Expect(u"File Path: fs1:\\")};
  const sim::Steps capture_and_cancel = {sim::kF12, Expect(u"Please select the USB flash drive"), sim::kEscape};

  Run({choose_the_second_stick, [&] { stick.Pull(); }, capture_and_cancel, sim::kF2, u"BACKUP", sim::kEnter,
       Expect(u"BIOS settings saved: fs1:\\BACKUP.CMO"), sim::kEnter});
  EXPECT_EQ(second.Read(u"\\BACKUP.CMO"), MakeBytes({'N', 'E', 'W'}));

  // Plugged in again, the first stick comes after the disk; the page opens on the second, as fs0.
  stick.Plug();
  Run({Expect(u"File Path: fs0:\\"), [&] { second.Pull(); }, capture_and_cancel, sim::kF2, u"LOST", sim::kEnter,
       Expect(u"VORN User Profile failed to save the profile."), sim::kEnter});
  EXPECT_FALSE(second.Exists(u"\\LOST.CMO"));
  EXPECT_TRUE(stick.List().empty());
  EXPECT_EQ(disk.Read(u"\\BACKUP.CMO"), MakeBytes({'D', 'I', 'S', 'K'}));
  EXPECT_THAT(disk.List(), testing::ElementsAre(u"BACKUP.CMO"));
}

TEST_F(UserProfileTest, AFailedImageKeepsTheOldFile) {
  stick.Write(u"\\BACKUP.CMO", "OLD");
  Profile().result = static_cast<ProfileResult>(-5);
  Run({sim::kF2, u"BACKUP", sim::kEnter, Expect(u"VORN User Profile failed to save the profile."), sim::kEnter});
  EXPECT_EQ(Profile().saves, 1);
  EXPECT_EQ(stick.Read(u"\\BACKUP.CMO"), MakeBytes({'O', 'L', 'D'}));
}

TEST_F(UserProfileTest, NamesThatLeadOutOfTheFolderAreRefused) {
  stick.MakeDirectory(u"\\SUB");
  Run({sim::kF2, u"..\\SUB\\X", sim::kEnter, Expect(u"A file name must not contain any of \\ / : * ? \" < > |"),
       sim::kEnter, sim::kF2, u"A:B", sim::kEnter, sim::kEnter});
  EXPECT_EQ(Profile().saves, 0);
  EXPECT_THAT(stick.List(), testing::ElementsAre(u"SUB"));
  EXPECT_THAT(stick.List(u"\\SUB"), testing::IsEmpty());

  const Text folder = u"fs0:\\" + Text(340, u'D') + u"\\";
  EXPECT_EQ(ProfileFilePath(u"fs0:\\", u"A", u".CMO"), u"fs0:\\A.CMO");
  EXPECT_EQ(ProfileFilePath(folder, u"NAME", u".CMO"), std::nullopt);
  EXPECT_EQ(ProfileFilePath(u"fs0:\\", u"A\tB", u".CMO"), std::nullopt);
  EXPECT_EQ(ProfileFilePath(u"fs0:\\", u"", u".CMO"), std::nullopt);
}

TEST_F(UserProfileTest, LoadingHandsTheFileOverAndSaysWhatCameOfIt) {
  stick.Write(u"\\A.CMO", "ONE");
  Profile().result = ProfileResult::kDamaged;
  Run({Screenshot("profile_page"), sim::kEnter, Expect(u"Do you want to load the BIOS settings?"), sim::kEnter,
       Expect(u"VORN User Profile failed to load the profile. \n(File has been damaged)"), sim::kEnter});
  EXPECT_EQ(Profile().loaded, MakeBytes({'O', 'N', 'E'}));
}

TEST_F(UserProfileTest, AProfileThatCannotBeReadIsReported) {
  stick.Write(u"\\A.CMO", "ONE");
  stick.read_status = Status::kDeviceError;
  Run({sim::kEnter, sim::kEnter, Expect(u"VORN User Profile failed to read the profile."), sim::kEnter});
  EXPECT_TRUE(Profile().loaded.empty());
  EXPECT_EQ(stick.open_files(), 0);
}

TEST_F(UserProfileTest, TheListOfSettingsIsATextFileThatAFullDriveDoesNotKeepOpen) {
  Run({sim::Ctrl(sim::kF2), u"LIST", sim::kEnter, sim::kEnter});
  const Text list = TextFromBytes(*stick.Read(u"\\LIST_setting.txt"));
  EXPECT_EQ(list.substr(0, 1), u"\uFEFF");
  EXPECT_NE(list.find(u"Fast Boot ["), Text::npos);

  stick.capacity = 0;
  Run({sim::Ctrl(sim::kF2), u"FULL", sim::kEnter, Expect(u"VORN User Profile failed to save the profile."),
       sim::kEnter});
  EXPECT_FALSE(stick.Exists(u"\\FULL_setting.txt"));
  EXPECT_EQ(stick.open_files(), 0);
}

TEST_F(UserProfileTest, WithoutAUsbDriveThePageDoesNotOpen) {
  stick.Pull();
  Given({Expect(u"Unable to launch VORN User Profile"), sim::kEnter});
  EXPECT_EQ(LaunchUserProfile(ProfileCallback), Status::kLoadError);
}

}  // namespace
}  // namespace frontend
