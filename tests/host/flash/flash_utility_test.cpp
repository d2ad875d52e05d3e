#include "update/flash/flash_utility.h"

#include <gmock/gmock.h>

#include <string>

#include "build_settings.h"
#include "engine/hii/strings.h"
#include "frontend/tree/navigation.h"
#include "gui/core/application.h"
#include "platform/uefi/firmware_release.h"
#include "platform/uefi/flash.h"
#include "platform/uefi/hob.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/setup_access.h"
#include "platform/uefi/variable.h"
#include "tests/host/flash/image_builder.h"
#include "tests/host/support/desktop_fixture.h"
#include "tests/host/support/printers.h"
#include "tests/host/support/test_files.h"
#include "tests/sim/section_decoders.h"
#include "tests/sim/volume.h"

namespace update {
namespace {

using namespace image;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr Guid kFlashRequestGuid = "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid;
constexpr size_t kKeyOffset = sizeof(uefi::BiosCapsuleHeader);
constexpr std::byte kGoodKey{0x4B};
constexpr uint32_t kBlocks = 4;

// A flash driver whose operations find it by its place, since they get no context.
struct FakeDriver {
  std::string model = "ORLAN K7-BOARD";
  std::string major = "16";
  std::string minor = "07";
  std::string date = "06/17/2019";
  std::string error;
  uint32_t options = 0;
  uint32_t remaining = 0;
  uint32_t update_result = uefi::FlashProtocol::kSuccess;
  int checks = 0;
  int updates = 0;
  std::vector<uint32_t> counts_seen;  // Before each call of the progress callback.
  std::function<void()> after_progress;
  uefi::FlashInfoBlock info{};
  uefi::FlashProtocol protocol{};

  void Describe() {
    info.major_version = major.c_str();
    info.minor_version = minor.c_str();
    info.date = date.c_str();
    info.options = &options;
    info.remaining_work = &remaining;
    info.model = model.c_str();
    info.error_text = error.c_str();
    protocol.info = &info;
  }
};

FakeDriver* drivers[2];
enum Role { kResident, kFromFile };

// Both take a file only with the right key behind its header.
template <Role role>
uint32_t EFIAPI Check(const void* file, uefi::FlashProtocol::Callback, uint64_t) {
  FakeDriver& driver = *drivers[role];
  ++driver.checks;
  const auto header = ReadAt<uefi::BiosCapsuleHeader>(BytesAt(file, sizeof(uefi::BiosCapsuleHeader)), 0);
  if (!header || BytesAt(file, header->file_size)[kKeyOffset] != kGoodKey) return 1;
  driver.remaining = kBlocks;
  return uefi::FlashProtocol::kSuccess;
}

template <Role role>
uint32_t EFIAPI Update(const void*, uefi::FlashProtocol::Callback on_progress, uint64_t) {
  FakeDriver& driver = *drivers[role];
  ++driver.updates;
  if (driver.update_result != uefi::FlashProtocol::kSuccess) return driver.update_result;
  while (driver.remaining > 0) {
    --driver.remaining;
    driver.counts_seen.push_back(driver.remaining);
    on_progress();
    if (driver.after_progress) driver.after_progress();
  }
  return uefi::FlashProtocol::kSuccess;
}

class FlashUtilityTest : public support::DesktopTest {
 protected:
  FlashUtilityTest() {
    engine::EngineHiiHandle() = firmware.hii.Add(support::ReadGenerated("strings.hii"));
    firmware.flash.AddRawSection(uefi::kFirmwareReleaseFile, Copy(AsciiBytes("1607 06/17/2019")));
    drivers[kResident] = &resident;
    drivers[kFromFile] = &carried;
    resident.protocol = {.Update = Update<kResident>, .Check = Check<kResident>};
    resident.Describe();
    carried.major = "17";
    carried.minor = "00";
    carried.date = "09/02/2019";
    carried.protocol = {.Update = Update<kFromFile>, .Check = Check<kFromFile>};
    carried.Describe();
    uefi::Handle handle = nullptr;
    CHECK(IsOk(uefi::InstallProtocol(handle, resident.protocol)));
  }

  // A BIOS file whose flash driver sits in a compressed section of a nested volume.
  Bytes BiosFile(std::byte key = kGoodKey) {
    const Bytes program = firmware.images.Program("carried driver", [this](uefi::Handle) {
      uefi::Handle handle = nullptr;
      return uefi::InstallProtocol(handle, carried.protocol);
    });
    const Bytes driver =
        File(uefi::kFlashDriverFile, uefi::FileType::kDriver, Section(uefi::SectionType::kPe32, program));
    const Bytes nested = Volume({driver});
    const Bytes outer = Volume({File("B8E3406A-59D7-4C12-9F3B-0A7C64E1D285"_guid, uefi::FileType::kFirmwareVolumeImage,
                                     Compression(0, Section(uefi::SectionType::kFirmwareVolumeImage, nested)))});
    return Patched(Capsule(outer), kKeyOffset, key);
  }

  // Runs the utility as the front end does, in its main loop.
  sim::Ending RunUtility(const sim::Steps& steps) {
    return firmware.Run(
        [] {
          Discard(RunFlashUtility());
          gui::CApplication::Instance().RunMainLoop();
        },
        steps);
  }

  // Every text on the page or the dialog that is on show.
  static std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    const auto collect = [&](const auto& self, frontend::UiNode& node) -> void {
      if (node.view() == nullptr || !node.view()->IsVisible()) return;
      if (node.item().GetValueKind() == gui::ValueKind::kText) {
        texts.push_back(Narrow(node.item().GetItemValue().text()));
      } else if (node.item().GetValueKind() == gui::ValueKind::kOneOf) {
        const gui::WidgetData data = node.item().BuildWidgetData();
        for (const Text& line : std::get<gui::Options>(data).entries) texts.push_back(Narrow(line));
      }
      for (const Ref<frontend::UiNode>& child : node.children()) self(self, *child);
    };
    if (frontend::UiNode* page = frontend::LastShownPage()) collect(collect, *page);
    return texts;
  }

  void Expect(const std::string& text) {
    const std::vector<std::string> texts = ShownTexts();
    EXPECT_THAT(texts, Contains(HasSubstr(text)));
  }

  sim::SectionDecoders decoders;
  FakeDriver resident;
  FakeDriver carried;
  sim::Volume stick;
};

// To the file list, to the first file, and Yes to reading it.
const sim::Steps kChooseFirstFile = {sim::kTab, sim::kDown, sim::kEnter, sim::kEnter};

TEST_F(FlashUtilityTest, FlashesTheChosenFileWithItsOwnDriverAndResets) {
  stick.Write(u"\\ORLAN.CAP", BiosFile());
  stick.Write(u"\\notes.txt", "not listed");
  firmware.variables.SetValue<uint8_t>(u"EnterJoloUpdate", kFlashRequestGuid, 1);
  carried.after_progress = [&] {
    if (carried.remaining == 1) Screenshot("flash_utility_progress");
  };

  const sim::Ending ending = RunUtility({
      [&] {
        Expect("Model:  ORLAN K7-BOARD");
        Expect("Version:  1607");
        Expect("File Path: fs0:\\");
        EXPECT_THAT(ShownTexts(), Contains(HasSubstr("ORLAN.CAP")));
        EXPECT_THAT(ShownTexts(), testing::Not(Contains(HasSubstr("notes.txt"))));
        Screenshot("flash_utility");
      },
      kChooseFirstFile,
      [&] {
        Expect("Do you really want to update BIOS?");
        Expect("Ver. 1700");
        Expect("Date: 09/02/2019");
        EXPECT_THAT(firmware.images.StartedNames(), ElementsAre("carried driver"));
        EXPECT_EQ(resident.checks, 1);
        EXPECT_EQ(resident.options, 0x40101u);
        Screenshot("flash_utility_question");
      },
      sim::kEnter,
      [&] {
        Expect("Update successfully! System will be reset!");
        Screenshot("flash_utility_done");
      },
  });

  EXPECT_EQ(ending, sim::Ending::kReset);
  EXPECT_EQ(carried.updates, 1);
  EXPECT_EQ(resident.updates, 0);
  EXPECT_THAT(carried.counts_seen, ElementsAre(3, 2, 1, 0));
  EXPECT_EQ(firmware.console.lock_password, Text(build::kInputLockPassword));
  EXPECT_EQ(firmware.variables.GetValue<uint8_t>(u"EnterJoloUpdate", kFlashRequestGuid), 0);
}

TEST_F(FlashUtilityTest, RefusesWhatTheFirmwaresDriverRejectsAndNeverRunsItsCode) {
  const Bytes good = BiosFile();
  struct Case {
    const char* name;
    Bytes file;
    const char* message;
  };
  const Case cases[] = {
      {"another key", BiosFile(std::byte{0x4C}), "not a proper BIOS!"},
      {"no driver", Capsule(Volume({})), "not a UEFI BIOS!"},
      {"random bytes", Erased(4096), "not a UEFI BIOS!"},
      {"a header alone", Bytes(good.begin(), good.begin() + 29), "not a UEFI BIOS!"},
      {"cut short", Bytes(good.begin(), good.end() - 100), "not a UEFI BIOS!"},
      {"an image offset past the end", Patched<uint16_t>(good, 28, 0xFFF0), "not a UEFI BIOS!"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    stick.Write(u"\\A.CAP", each.file);
    EXPECT_EQ(RunUtility({kChooseFirstFile, [&] { Expect(each.message); }, sim::kEnter,
                          [&] { Expect("JOLO Flash 3 Utility"); }, sim::kEscape, sim::kEnter}),
              sim::Ending::kReturned);
    EXPECT_THAT(firmware.images.StartedNames(), IsEmpty());
    EXPECT_EQ(carried.updates + resident.updates, 0);
    EXPECT_EQ(uefi::LocateProtocol<uefi::FlashProtocol>(), &resident.protocol);
  }
  // What the resident driver did not judge it did not see either.
  EXPECT_EQ(resident.checks, 1);
}

TEST_F(FlashUtilityTest, PutsTheFirmwaresDriverBackWhenTheUserSaysNo) {
  stick.Write(u"\\A.CAP", BiosFile());
  EXPECT_EQ(RunUtility({kChooseFirstFile, sim::kRight, sim::kEnter, sim::kEscape, sim::kEnter}),
            sim::Ending::kReturned);
  EXPECT_EQ(carried.updates, 0);
  EXPECT_EQ(uefi::LocateProtocol<uefi::FlashProtocol>(), &resident.protocol);
  EXPECT_EQ(uefi::LocateHandles<uefi::FlashProtocol>().size(), 1u);
}

// As the internet update hands over a download, which the sticks get a copy of once it has passed.
TEST_F(FlashUtilityTest, SaysThatAHandedOverFileWasAcceptedOnlyOnceTheDriversHaveAcceptedIt) {
  static std::vector<Bytes> accepted;
  const auto keep = [](ByteSpan file) { accepted.push_back(Copy(file)); };
  const Bytes refused = BiosFile(std::byte{0x4C});
  const Bytes good = BiosFile();
  EXPECT_EQ(firmware.Run(
                [&] {
                  Discard(RunFlashUtility());
                  FlashBiosFile(refused, u"Download successfully!", keep);
                  FlashBiosFile(good, u"Download successfully!", keep);
                },
                {[&] { Expect("not a proper BIOS!"); }, sim::kEnter,
                 [&] {
                   Expect("Do you really want to update BIOS?");
                   EXPECT_THAT(accepted, ElementsAre(good));
                 },
                 sim::kRight, sim::kEnter}),
            sim::Ending::kReturned);
  EXPECT_EQ(carried.updates, 0);
}

TEST_F(FlashUtilityTest, ShowsTheDriversTextWhenTheUpdateFails) {
  stick.Write(u"\\A.CAP", BiosFile());
  carried.update_result = 2;
  carried.error = "Block 3 of the flash could not be written.";
  carried.Describe();
  EXPECT_EQ(RunUtility({kChooseFirstFile, sim::kEnter,
                        [&] {
                          Expect("BIOS update failed!");
                          Expect("Block 3 of the flash could not be written.");
                        },
                        sim::kEnter, [&] { Expect("Processing..."); },
                        // Past the Exit button to the drive list, and its folder again.
                        sim::kTab, sim::kTab, sim::kEnter,
                        [&] {
                          Expect("[Enter] Select or Load");
                          EXPECT_THAT(ShownTexts(), testing::Not(Contains(HasSubstr("Processing..."))));
                        },
                        sim::kEscape, sim::kEnter}),
            sim::Ending::kReturned);
  EXPECT_EQ(carried.updates, 1);
  EXPECT_TRUE(firmware.resets.empty());
  EXPECT_EQ(uefi::LocateProtocol<uefi::FlashProtocol>(), &resident.protocol);
}

TEST_F(FlashUtilityTest, BrowsesFoldersAndStaysAtAVolumesRoot) {
  stick.Write(u"\\bios\\old\\A.CAP", BiosFile());
  // The first line is the folder, then its "..", then the folder below, then back up twice.
  EXPECT_EQ(RunUtility({sim::kTab, sim::kEnter, [&] { Expect("File Path: fs0:\\bios\\"); }, sim::kDown, sim::kEnter,
                        [&] { Expect("File Path: fs0:\\bios\\old\\"); }, sim::kEnter, sim::kEnter,
                        [&] { Expect("File Path: fs0:\\"); }, sim::kEscape, sim::kEnter}),
            sim::Ending::kReturned);
}

TEST_F(FlashUtilityTest, EntersNoFolderWhosePathWouldBeTooLong) {
  const Text folder = Text(100, u'd');
  stick.Write(u"\\" + folder + u"\\" + folder + u"\\" + folder + u"\\" + folder + u"\\A.CAP", BiosFile());
  const std::string three = "fs0:\\" + Narrow(folder + u"\\" + folder + u"\\" + folder + u"\\");
  // Below the first, each folder comes after "..".
  EXPECT_EQ(
      RunUtility({sim::kTab, sim::kEnter, sim::kDown, sim::kEnter, sim::kDown, sim::kEnter,
                  [&] { EXPECT_THAT(ShownTexts(), Contains("File Path: " + three)); }, sim::kDown, sim::kEnter,
                  [&] { EXPECT_THAT(ShownTexts(), Contains("File Path: " + three)); }, sim::kEscape, sim::kEnter}),
      sim::Ending::kReturned);
}

TEST_F(FlashUtilityTest, OffersTheInternetUpdateWhileTheBoardDoes) {
  constexpr Guid kBoardItems = "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid;
  constexpr size_t kInternetUpdate = 24;
  const auto entered_with = [&](uint8_t internet) {
    std::array<uint8_t, 29> items{};
    items[kInternetUpdate] = internet;
    firmware.variables.SetValue(u"SIBoardItemControl", kBoardItems, items);
    std::vector<std::string> texts;
    EXPECT_EQ(RunUtility({[&] { texts = ShownTexts(); }, sim::kEscape, sim::kEnter}), sim::Ending::kReturned);
    return texts;
  };
  EXPECT_THAT(entered_with(2), Contains("Internet"));
  EXPECT_THAT(entered_with(1), Contains("Internet (Offline)"));
  EXPECT_THAT(entered_with(0), testing::Not(Contains(HasSubstr("Internet"))));
  // The board has said that it has none, for the rest of the boot.
  EXPECT_THAT(entered_with(1), testing::Not(Contains(HasSubstr("Internet"))));
}

TEST_F(FlashUtilityTest, TheInternetButtonSaysOnlineOnceTheInternetUpdateHasReachedTheServer) {
  constexpr Guid kBoardItems = "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid;
  constexpr size_t kInternetUpdate = 24;
  constexpr uefi::StringId kInternetButton = 597;
  std::array<uint8_t, 29> items{};
  items[kInternetUpdate] = 1;
  firmware.variables.SetValue(u"SIBoardItemControl", kBoardItems, items);
  // What the button looks like on the screen, not only what its item would say.
  const auto button = [&] {
    std::vector<uint32_t> pixels;
    for (int y = 230; y < 254; ++y) {
      for (int x = 90; x < 270; ++x) pixels.push_back(firmware.screen.Pixel(x, y));
    }
    return pixels;
  };
  std::vector<uint32_t> offline;
  EXPECT_EQ(RunUtility({[&] {
                          Expect("Internet (Offline)");
                          offline = button();
                        },
                        [&] {
                          engine::SetHiiStringAllLanguages(engine::EngineHiiHandle(), kInternetButton,
                                                           u"Internet (Online)");
                          update::RefreshInternetButton();
                        },
                        [&] {
                          Expect("Internet (Online)");
                          EXPECT_NE(button(), offline);
                        },
                        sim::kEscape, sim::kEnter}),
            sim::Ending::kReturned);
  // Each entry starts offline again; the internet update says otherwise once it has been to the server.
  EXPECT_EQ(RunUtility({[&] {
                          Expect("Internet (Offline)");
                          EXPECT_EQ(button(), offline);
                        },
                        sim::kEscape, sim::kEnter}),
            sim::Ending::kReturned);
}

// F12 lists the drives for itself, and numbers them without the stick that has gone. The utility reads the file from
// the drive that it shows, not from the one that has its number now.
TEST_F(FlashUtilityTest, ReadsFromTheChosenDriveAfterACaptureHasListedTheDrivesAgain) {
  sim::Volume second(sim::Bus::kUsb, u"", 1);
  sim::Volume disk(sim::Bus::kSata);
  second.Write(u"\\A.CAP", BiosFile());
  disk.Write(u"\\A.CAP", Erased(4096));
  EXPECT_EQ(RunUtility({sim::kDown, sim::kEnter, [&] { Expect("File Path: fs1:\\"); }, [&] { stick.Pull(); }, sim::kF12,
                        [&] { Expect("Please select the USB flash drive"); }, sim::kEscape, sim::kDown, sim::kEnter,
                        sim::kEnter, [&] { Expect("Do you really want to update BIOS?"); }, sim::kRight, sim::kEnter,
                        sim::kEscape, sim::kEnter}),
            sim::Ending::kReturned);
  EXPECT_EQ(carried.updates + resident.updates, 0);
}

TEST_F(FlashUtilityTest, HasNoListsWithoutAVolume) {
  stick.Pull();
  std::vector<std::string> texts;
  EXPECT_EQ(RunUtility({[&] { texts = ShownTexts(); }, sim::kEscape, sim::kEnter}), sim::Ending::kReturned);
  EXPECT_THAT(texts, Contains("Storage Device(s)"));
  EXPECT_THAT(texts, testing::Not(Contains(HasSubstr("fs0:\\ ["))));
}

// The stick goes at the first read after the moment: the utility stays in the folder that it could list, or says that
// reading failed, and goes on.
TEST_F(FlashUtilityTest, GoesOnWhenTheStickIsPulledHalfWay) {
  struct Case {
    const char* name;
    sim::Steps before_the_pull, after_the_pull;
  };
  const auto pull_at_next_read = [this] { stick.before_read = [this] { stick.Pull(); }; };
  const Case cases[] = {
      {"during the listing of a folder",
       {sim::kTab},
       {sim::kEnter, [&] { EXPECT_THAT(ShownTexts(), Contains("File Path: fs0:\\")); }}},
      {"during the read of a BIOS file",
       {sim::kTab, sim::kDown, sim::kEnter},
       {sim::kEnter, [&] { Expect("Reading failed!"); }, sim::kEnter}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    stick.before_read = nullptr;
    stick.Plug();
    stick.Write(u"\\bios\\A.CAP", BiosFile());
    stick.Write(u"\\A.CAP", BiosFile());
    EXPECT_EQ(RunUtility({each.before_the_pull, pull_at_next_read, each.after_the_pull,
                          [&] { Expect("JOLO Flash 3 Utility"); }, sim::kEscape, sim::kEnter}),
              sim::Ending::kReturned);
    EXPECT_THAT(firmware.images.StartedNames(), IsEmpty());
    EXPECT_EQ(carried.updates + resident.updates, 0);
  }
}

TEST_F(FlashUtilityTest, WarnsOfBitlockerFirstWhereItMayBeInUse) {
  constexpr Guid kSetupGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
  constexpr size_t kInUse = 13, kSuspended = 18;
  static Bytes cached(452);
  static uefi::SetupAccessProtocol access = {
      .GetCachedVariable = [](const char16_t*, const Guid*, void** buffer, uint64_t* size) EFIAPI {
        *buffer = cached.data();
        *size = cached.size();
        return Status::kSuccess;
      }};
  uefi::Handle handle = nullptr;
  ASSERT_OK(uefi::InstallProtocol(handle, access));
  Bytes stored(452);
  stored[kInUse] = std::byte{1};
  firmware.variables.Set(u"Setup", kSetupGuid, stored, uefi::kPersistentPublic);
  stick.Write(u"\\A.CAP", BiosFile());

  // No: nothing is read.
  EXPECT_EQ(RunUtility({sim::kTab, sim::kEnter, [&] { Expect("Bitlocker recovery key"); }, sim::kRight, sim::kEnter,
                        sim::kEscape, sim::kEnter}),
            sim::Ending::kReturned);
  EXPECT_EQ(resident.checks, 0);
  // Once it is suspended, the question is the usual one.
  cached[kSuspended] = std::byte{1};
  EXPECT_EQ(RunUtility({sim::kTab, sim::kEnter, [&] { Expect("Do you want to read this file?"); }, sim::kRight,
                        sim::kEnter, sim::kEscape, sim::kEnter}),
            sim::Ending::kReturned);
}

TEST_F(FlashUtilityTest, ResetsWhenLeftAtARecoveryBoot) {
  firmware.tables.SetBootMode(uefi::BootMode::kRecovery);
  EXPECT_EQ(RunUtility({sim::kEscape, [&] { Expect("Do you want to leave JOLO Flash 3?"); }, sim::kEnter}),
            sim::Ending::kReset);
}

TEST_F(FlashUtilityTest, FlashesTheCapsuleOfAFlashUpdateBootWithoutAKey) {
  firmware.tables.SetBootMode(uefi::BootMode::kFlashUpdate);
  const Bytes capsule = BiosFile();
  firmware.tables.AddCapsule(capsule);

  EXPECT_EQ(firmware.Run([] { Discard(RunFlashUtility()); }), sim::Ending::kReset);
  EXPECT_EQ(carried.updates, 1);
  EXPECT_EQ(resident.checks, 1);
  EXPECT_EQ(firmware.resets, std::vector{uefi::ResetType::kCold});
}

TEST_F(FlashUtilityTest, ACapsuleCutWithinItsHeaderFailsWithoutBeingRead) {
  firmware.tables.SetBootMode(uefi::BootMode::kFlashUpdate);
  // As much of the header as says that it is a BIOS image of that size, and no more.
  Bytes capsule = Capsule(Bytes(64));
  capsule.resize(offsetof(uefi::BiosCapsuleHeader, image_offset));
  CHECK(IsOk(WriteAt(capsule, offsetof(uefi::BiosCapsuleHeader, file_size), static_cast<uint32_t>(capsule.size()))));
  firmware.tables.AddCapsule(capsule);

  EXPECT_EQ(firmware.Run([] { Discard(RunFlashUtility()); }, {[&] { Expect("Update failed!"); }, sim::kEnter}),
            sim::Ending::kReturned);
  EXPECT_EQ(resident.checks, 0);
  EXPECT_THAT(firmware.resets, IsEmpty());
}

}  // namespace
}  // namespace update
