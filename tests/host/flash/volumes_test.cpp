#include "frontend/storage/volumes.h"

#include <gmock/gmock.h>

#include "platform/base/device_path.h"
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
  EXPECT_EQ(RefreshFileSystemList(), Status::kUnsupported);
  EXPECT_FALSE(OpenVolumeFile(u"fs0:\\"));

  const sim::Volume disk(sim::Bus::kSata);
  const sim::Volume stick(sim::Bus::kUsb);
  const sim::Volume disc(Copy(DevicePath::Parse(stick.device_path())->Append(uefi::CdRomNode{}).bytes()));
  const sim::Volume wordy_stick(sim::Bus::kUsb, u"A label too long to be read", 1);
  ASSERT_EQ(RefreshFileSystemList(), Status::kSuccess);

  EXPECT_THAT(Names(FileSystems().volumes, &Volume::sized_name),
              ElementsAre("fs0:\\ [256 MB]", "fs1:\\ [256 MB]", "fs2:\\ [256 MB]", "fs3:\\"));
  EXPECT_THAT(Names(FileSystems().usb_volumes, &Volume::plain_name), ElementsAre("fs1:\\", "fs3:\\"));
  EXPECT_THAT(Names(FileSystems().usb_volumes, &Volume::sized_name), ElementsAre("fs0:\\ [USB 256 MB]", "fs3:\\"));
  for (const TextView path : {u"fs4:\\", u"fs18446744073709551616:\\", u"fs:\\", u"fs0:", u"\\"}) {
    EXPECT_FALSE(OpenVolumeFile(path)) << Narrow(path);
  }
}

TEST(Volumes, ListFoldersAndTheFilesWithAnExtensionAnywhereInTheirName) {
  sim::Firmware firmware;
  sim::Volume stick;
  for (const Text name : {u"b.CAP", u"a.cap.bak", u"mixed.Cap", u"notes.txt", u"old\\c.cap"}) {
    stick.Write(u"\\bios\\" + name, "12345");
  }
  ASSERT_EQ(RefreshFileSystemList(), Status::kSuccess);

  constexpr TextView kExtensions[] = {u".cap", u".CAP"};
  const DirectoryListing listing = *ListDirectory(u"fs0:\\bios\\", kExtensions);
  ASSERT_THAT(Names(listing, &DirectoryEntry::name), ElementsAre("..", "b.CAP", "a.cap.bak", "old"));
  EXPECT_TRUE(listing[0].is_folder && !listing[1].is_folder && listing[3].is_folder);
  EXPECT_EQ(listing[1].size, 5u);
  EXPECT_FALSE(ListDirectory(u"fs0:\\absent\\", kExtensions));
  EXPECT_EQ(stick.open_files(), 0u);
}

TEST(Volumes, ReadAndWriteWholeFilesOrSayThatTheyDidNot) {
  sim::Firmware firmware;
  sim::Volume stick;
  stick.Write(u"\\file", "a longer text");
  ASSERT_EQ(RefreshFileSystemList(), Status::kSuccess);

  EXPECT_EQ(WriteWholeFile(*CreateVolumeFile(u"fs0:\\file"), AsciiBytes("short")), Status::kSuccess);
  EXPECT_EQ(AsciiView(*ReadWholeFile(*OpenVolumeFile(u"fs0:\\file"))), "short");

  stick.read_status = stick.write_status = Status::kDeviceError;
  EXPECT_FALSE(ReadWholeFile(*OpenVolumeFile(u"fs0:\\file")));
  EXPECT_TRUE(IsError(WriteWholeFile(*CreateVolumeFile(u"fs0:\\file"), AsciiBytes("lost"))));
  EXPECT_EQ(stick.open_files(), 0u);
}

}  // namespace
}  // namespace frontend
