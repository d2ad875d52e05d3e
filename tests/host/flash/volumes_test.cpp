#include "frontend/storage/volumes.h"

#include <gmock/gmock.h>

#include <functional>

#include "platform/uefi/device_path.h"
#include "tests/host/support/printers.h"
#include "tests/sim/firmware.h"
#include "tests/sim/volume.h"

namespace frontend {
namespace {

using testing::ElementsAre;

template <typename Record>
std::vector<std::string> Names(const std::vector<Record>& records, Text Record::*name) {
  std::vector<std::string> names;
  for (const Record& record : records) names.push_back(Narrow(record.*name));
  return names;
}

TEST(Volumes, AreNumberedInTheFirmwaresOrderAndThoseOnUsbOnceMore) {
  sim::Firmware firmware;
  EXPECT_TRUE(EnumerateFileSystems().volumes.empty());

  const sim::Volume disk(sim::Bus::kSata);
  const sim::Volume stick(sim::Bus::kUsb);
  const sim::Volume disc(Copy(DevicePath::Parse(stick.device_path())->Append(uefi::CdRomNode{}).bytes()));
  const sim::Volume wordy_stick(sim::Bus::kUsb, u"A label too long to be read", 1);
  const FileSystemList list = EnumerateFileSystems();

  EXPECT_THAT(Names(list.volumes, &Volume::sized_name),
              ElementsAre("fs0:\\ [256 MB]", "fs1:\\ [256 MB]", "fs2:\\ [256 MB]", "fs3:\\"));
  EXPECT_THAT(Names(list.usb_volumes, &Volume::plain_name), ElementsAre("fs1:\\", "fs3:\\"));
  EXPECT_THAT(Names(list.usb_volumes, &Volume::sized_name), ElementsAre("fs0:\\ [USB 256 MB]", "fs3:\\"));
  EXPECT_EQ(list.usb_volumes[0].handle, stick.handle());
  // A path names a place on the volume from its first "\".
  EXPECT_TRUE(OpenVolumeFile(list.volumes[0], u"fs0:\\"));
  EXPECT_FALSE(OpenVolumeFile(list.volumes[0], u"fs0:"));
}

TEST(Volumes, ListFoldersAndTheFilesWithAnExtensionAnywhereInTheirName) {
  sim::Firmware firmware;
  sim::Volume stick;
  for (const Text name : {u"b.CAP", u"a.cap.bak", u"mixed.Cap", u"notes.txt", u"old\\c.cap"}) {
    stick.Write(u"\\bios\\" + name, "12345");
  }
  const Volume volume = EnumerateFileSystems().volumes.at(0);

  constexpr TextView kExtensions[] = {u".cap", u".CAP"};
  const DirectoryListing listing = *ListDirectory(volume, u"fs0:\\bios\\", kExtensions);
  ASSERT_THAT(Names(listing, &DirectoryEntry::name), ElementsAre("..", "b.CAP", "a.cap.bak", "old"));
  EXPECT_TRUE(listing[0].is_folder && !listing[1].is_folder && listing[3].is_folder);
  EXPECT_EQ(listing[1].size, 5u);
  EXPECT_FALSE(ListDirectory(volume, u"fs0:\\absent\\", kExtensions));
  EXPECT_EQ(stick.open_files(), 0u);
}

TEST(Volumes, ReadAndWriteWholeFilesOrSayThatTheyDidNot) {
  sim::Firmware firmware;
  sim::Volume stick;
  stick.Write(u"\\file", "a longer text");
  const Volume volume = EnumerateFileSystems().volumes.at(0);

  EXPECT_EQ(ReplaceVolumeFile(volume, u"fs0:\\file", AsciiBytes("short")), Status::kSuccess);
  EXPECT_EQ(AsciiView(*ReadWholeFile(*OpenVolumeFile(volume, u"fs0:\\file"))), "short");

  stick.read_status = stick.write_status = Status::kDeviceError;
  EXPECT_FALSE(ReadWholeFile(*OpenVolumeFile(volume, u"fs0:\\file")));
  EXPECT_TRUE(IsError(ReplaceVolumeFile(volume, u"fs0:\\file", AsciiBytes("lost"))));
  EXPECT_EQ(stick.open_files(), 0u);
}

// The new content goes beside the old file first, and takes its name only once it is whole: whatever goes wrong on the
// way leaves the old file as it was. Once the drive is back in order, the next write leaves nothing of ours beside it.
TEST(Volumes, AFileIsReplacedOnlyOnceTheNewOneIsWhole) {
  struct Case {
    const char* name;
    std::function<void(sim::Volume&)> spoil;
    Status status;
  };
  const Case cases[] = {
      {"a drive with room", [](sim::Volume&) {}, Status::kSuccess},
      {"a drive without room for the new file", [](sim::Volume& stick) { stick.capacity = 20; }, Status::kVolumeFull},
      {"a write-protected drive", [](sim::Volume& stick) { stick.read_only = true; }, Status::kWriteProtected},
      {"a drive that fails to write", [](sim::Volume& stick) { stick.write_status = Status::kDeviceError; },
       Status::kDeviceError},
      {"a drive pulled while the file is written",
       [](sim::Volume& stick) { stick.before_write = [&stick] { stick.Pull(); }; }, Status::kNoMedia},
  };
  sim::Firmware firmware;
  const Bytes old_content = Copy(AsciiBytes("OLD")), new_content(32, std::byte{'N'});
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    sim::Volume stick;
    stick.Write(u"\\PROFILES\\BACKUP.CMO", old_content);
    each.spoil(stick);
    EXPECT_EQ(uefi::ReplaceFile(stick.handle(), u"\\PROFILES\\BACKUP.CMO", new_content), each.status);
    EXPECT_EQ(stick.Read(u"\\PROFILES\\BACKUP.CMO"), each.status == Status::kSuccess ? new_content : old_content);
    if (each.status != Status::kNoMedia) {
      EXPECT_THAT(stick.List(u"\\PROFILES"), ElementsAre(u"BACKUP.CMO"));
    }

    stick.Plug();
    stick.capacity = uint64_t{1} << 20;
    stick.read_only = false;
    stick.write_status = Status::kSuccess;
    stick.before_write = nullptr;
    EXPECT_EQ(uefi::ReplaceFile(stick.handle(), u"\\PROFILES\\BACKUP.CMO", old_content), Status::kSuccess);
    EXPECT_EQ(stick.Read(u"\\PROFILES\\BACKUP.CMO"), old_content);
    EXPECT_THAT(stick.List(u"\\PROFILES"), ElementsAre(u"BACKUP.CMO"));
    EXPECT_EQ(stick.open_files(), 0u);
  }
}

// A name in the root may come without its "\", as the downloaded file's does. A file that may not be changed, or a
// folder of that name, stays as it is.
TEST(Volumes, AFileIsWrittenWhereNoneWasAndNotOverOneThatIsKept) {
  sim::Firmware firmware;
  sim::Volume stick;
  stick.Write(u"\\KEPT.CAP", AsciiBytes("KEPT"), uefi::kFileArchive | uefi::kFileReadOnly);
  stick.MakeDirectory(u"\\FOLDER.CAP");
  stick.Write(u"\\FOLDER.CAP\\INSIDE", "x");

  EXPECT_OK(uefi::ReplaceFile(stick.handle(), u"NEW.CAP", AsciiBytes("NEW")));
  EXPECT_EQ(uefi::ReplaceFile(stick.handle(), u"KEPT.CAP", AsciiBytes("NEW")), Status::kAccessDenied);
  EXPECT_EQ(uefi::ReplaceFile(stick.handle(), u"\\FOLDER.CAP", AsciiBytes("NEW")), Status::kAccessDenied);
  EXPECT_THAT(stick.List(), ElementsAre(u"KEPT.CAP", u"FOLDER.CAP", u"NEW.CAP"));
  EXPECT_EQ(stick.Read(u"\\NEW.CAP"), Copy(AsciiBytes("NEW")));
  EXPECT_EQ(stick.Read(u"\\KEPT.CAP"), Copy(AsciiBytes("KEPT")));
  EXPECT_THAT(stick.List(u"\\FOLDER.CAP"), ElementsAre(u"INSIDE"));
  EXPECT_EQ(stick.open_files(), 0u);
}

}  // namespace
}  // namespace frontend
