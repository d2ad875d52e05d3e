#include <list>

#include "platform/uefi/firmware_volume_block.h"
#include "platform/uefi/load_file.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/protocols.h"
#include "port/port_file.h"
#include "port/volume_path.h"
#include "tests/host/support/printers.h"
#include "tests/sim/firmware.h"
#include "tests/sim/volume.h"

namespace port {
namespace {

constexpr std::string_view kAbsent = "(absent)";

// The string copies the bytes before the temporary that ReadAll returned is destroyed. A file that
// opened must also be readable, as the result of ReadAll is not checked.
std::string Contents(Result<PortFile> file) { return std::string(file ? AsciiView(*file->ReadAll()) : kAbsent); }

// Refreshes the list of file systems on each call, so volumes added by the test are seen; TRY
// passes a failure on to the caller.
Result<PortFile> Resolve(std::string_view path) {
  return PortFile(TRY(ResolveVolumePath(RefreshFileSystems(), path, uefi::kFileModeRead)));
}

class FilesTest : public testing::Test {
 protected:
  sim::Volume& AddVolume(TextView label = u"") {
    // The size is taken before the new volume goes in, so the first one gets number 0.
    return volumes_.emplace_back(sim::Bus::kUsb, label, static_cast<uint8_t>(volumes_.size()));
  }

  sim::Firmware firmware_;
  // A list keeps the references that AddVolume returned valid while more volumes are added.
  // Declared after the firmware, the volumes are destroyed before it.
  std::list<sim::Volume> volumes_;
};

TEST_F(FilesTest, BuiltInFilesAreReadWholeOrNotAtAll) {
  EXPECT_FALSE(PortFileOpenRead("droidsans.ttf"));
  PortFile font = *PortFileOpenRead("DroidSans.ttf");
  Bytes buffer(4);
  EXPECT_EQ(font.Read(buffer), 4u);
  EXPECT_EQ(buffer, MakeBytes({0, 1, 0, 0}));
  // The cursor is at 4 after the read, so this would end at Size() + 1, one past the end.
  EXPECT_EQ(font.Seek(font.Size() - 3, SeekOrigin::kCurrent), Status::kInvalidParameter);
  // 4 + UINT64_MAX wraps to 3, which would look like a good position.
  EXPECT_EQ(font.Seek(UINT64_MAX, SeekOrigin::kCurrent), Status::kInvalidParameter);
  EXPECT_OK(font.Seek(font.Size() - 3, SeekOrigin::kSet));
  // Three bytes are left and four are asked for: nothing is read and the cursor stays, so the next
  // read still gets all three.
  EXPECT_EQ(font.Read(buffer), 0u);
  EXPECT_EQ(font.Read(std::span(buffer).first(3)), 3u);
}

TEST_F(FilesTest, NamesAreLookedForOnOwnVolumeThenInOrder) {
  // This label begins with the name of the twelfth volume, fs11. A search that took it for that
  // volume would miss \dir\last, which this one does not have.
  AddVolume(u"fs11 impostor");
  AddVolume().Write(u"\\both", "second");
  AddVolume().Write(u"\\both", "third");
  while (volumes_.size() < 12) AddVolume();
  volumes_.back().Write(u"\\dir\\last", "twelfth");

  EXPECT_EQ(Contents(PortFileOpenRead("file://both")), "second");
  EXPECT_EQ(Contents(PortFileOpenRead("FILE://dir\\last")), "twelfth");
  EXPECT_EQ(Contents(PortFileOpenRead("file://FS2:\\both")), "third");
  EXPECT_EQ(Contents(PortFileOpenRead("file://neither")), kAbsent);
  EXPECT_EQ(Contents(PortFileOpenRead("both")), kAbsent);

  // Makes the third volume, fs2, the one that the image was loaded from. It now comes before fs1,
  // whose file of the same name won above.
  uefi::HandleProtocol<uefi::LoadedImageProtocol>(uefi::ImageHandle())->device_handle =
      std::next(volumes_.begin(), 2)->handle();
  EXPECT_EQ(Contents(PortFileOpenRead("file://both")), "third");
  for (const sim::Volume& volume : volumes_) EXPECT_EQ(volume.open_files(), 0u);
}

TEST_F(FilesTest, DeviceFilesSeekAndReportWhatTheyReallyRead) {
  sim::Volume& volume = AddVolume();
  volume.Write(u"\\digits", "0123456789");
  PortFile file = *PortFileOpenRead("file://digits");
  Bytes buffer(4);
  EXPECT_EQ(file.Seek(11, SeekOrigin::kSet), Status::kNotFound);
  EXPECT_EQ(file.Seek(1, SeekOrigin::kEnd), Status::kUnsupported);
  // The two refused seeks left the cursor at 0, so this goes to 3.
  EXPECT_OK(file.Seek(3, SeekOrigin::kCurrent));
  EXPECT_EQ(file.Read(buffer), 4u);
  EXPECT_EQ(AsciiView(buffer), "3456");
  // From 7 only three of the ten bytes are left, and a request for four gives none of them.
  EXPECT_EQ(file.Read(buffer), 0u);

  volume.Write(u"\\digits", "01");
  EXPECT_OK(file.Seek(0, SeekOrigin::kSet));
  // The file shrank while it was open: the count is the two bytes that the device gave, not the
  // four asked for.
  EXPECT_EQ(file.Read(buffer), 2u);
  volume.read_status = Status::kDeviceError;
  EXPECT_EQ(file.Read(buffer), 0u);
}

// A device that offers one file, or one mapped firmware volume of two runs of blocks.
struct Device {
  static constexpr std::string_view kContents = "0123456789";

  static Status EFIAPI LoadFile(uefi::LoadFileProtocol*, const uefi::DevicePathProtocol*, bool, size_t* size,
                                void* buffer) {
    return sim::Answer(AsciiBytes(kContents), size, buffer);
  }
  static Status EFIAPI GetPhysicalAddress(uefi::FirmwareVolumeBlockProtocol*, uint64_t* address) {
    *address = reinterpret_cast<uintptr_t>(kContents.data());
    return Status::kSuccess;
  }
  // Blocks 0 and 1 have 3 bytes each, 2 and 3 have 1 each, and block 4 ends the map: 2 * 3 + 2 * 1
  // = 8 bytes, so "fv0:" reads "01234567" and leaves out the last two digits.
  static Status EFIAPI GetBlockSize(uefi::FirmwareVolumeBlockProtocol*, uint64_t lba, size_t* size, size_t* count) {
    *size = lba < 2 ? 3 : 1;
    *count = 2;
    return lba < 4 ? Status::kSuccess : Status::kInvalidParameter;
  }
};

TEST_F(FilesTest, PathsReachEveryKindOfDevice) {
  sim::Volume& volume = AddVolume(u"BIG STICK");
  volume.Write(u"\\name", "file");
  volume.raw = Copy(AsciiBytes("raw disk"));
  constexpr Guid kFile = "AABBCCDD-0B0A-4908-8706-050403020100"_guid;
  firmware_.flash.AddRawSection(kFile, AsciiBytes("data"));
  firmware_.flash.AddSection(kFile, uefi::SectionType::kUserInterface, BytesOf(u"Logo"));
  firmware_.flash.AddFile("11111111-0B0A-4908-8706-050403020100"_guid, uefi::FileType::kRaw, AsciiBytes("whole"));

  uefi::LoadFileProtocol loader{Device::LoadFile};
  uefi::FirmwareVolumeBlockProtocol blocks{.GetPhysicalAddress = Device::GetPhysicalAddress,
                                           .GetBlockSize = Device::GetBlockSize};
  // The protocol structures are declared before these two objects and so outlive them.
  const auto with_loader = uefi::InstalledProtocol::Install(&loader, volume.handle());
  const auto with_blocks = uefi::InstalledProtocol::Install(&blocks, firmware_.flash.handle());

  // The first member owns its text because the "a:" path is put together at run time from an
  // address. A section type may be decimal or hexadecimal (25 is 0x19), and "blk0:4:4" takes 4
  // bytes from offset 4 of "raw disk". In the "b0:" case, offset 1 plus the length wraps to 0 and
  // must not pass for a range within the disk.
  const std::pair<std::string, std::string_view> cases[] = {
      {"fs0:\\name", "file"},
      {"BIG_ST:\\name", "file"},
      {":\\name", "file"},
      {"fv0:/Logo:25", "data"},
      {"FV0:aabbccdd0b0a-4908-8706-050403020100:0x19", "data"},
      {"fv0:11111111-0B0A-4908-8706-050403020100", "whole"},
      {"fv0:", "01234567"},
      {"l0:", "0123456789"},
      {"blk0:4:4", "disk"},
      {"a:" + std::to_string(reinterpret_cast<uintptr_t>(Device::kContents.data()) + 2) + ":3", "234"},
      {"fs0", kAbsent},
      {"fs:\\name", kAbsent},
      {"fs1:\\name", kAbsent},
      {"fs99999999999999999999999:\\name", kAbsent},
      {"fv0:logo", kAbsent},
      {"fv0:Logo:0x10", kAbsent},
      {"b0:1:0xFFFFFFFFFFFFFFFF", kAbsent},
      {"x0:\\name", kAbsent},
  };
  for (const auto& [path, contents] : cases) EXPECT_EQ(Contents(Resolve(path)), contents) << path;
  EXPECT_EQ(Resolve("l0:")->Seek(0, SeekOrigin::kSet), Status::kUnsupported);
}

}  // namespace
}  // namespace port
