// Finding the volume of setup's files in an image of the flash, whose every byte may be anything.
#include "board/setup/setup_files.h"

#include <gtest/gtest.h>

#include "platform/uefi/firmware_volume.h"
#include "tests/host/support/printers.h"

namespace board {
namespace {

using uefi::FileType;
using uefi::FirmwareVolumeHeader;
using uefi::SectionType;

constexpr Guid kOtherFile = "5B0D1E62-8E44-4C0B-9A36-0F7E2C1D8A90"_guid;
constexpr std::byte kErased{0xFF};
constexpr uint8_t kValidState = 0xF8;

void Append(Bytes& to, ByteSpan bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

void AppendSize24(Bytes& to, size_t size) {
  for (int shift = 0; shift < 24; shift += 8) to.push_back(static_cast<std::byte>(size >> shift));
}

// A volume of `length` bytes, or of just its files, with a block map of one block.
Bytes Volume(std::initializer_list<Bytes> files, uint64_t length = 0) {
  constexpr size_t kHeaderSize = sizeof(FirmwareVolumeHeader) + 2 * sizeof(uefi::BlockMapEntry);
  Bytes body;
  for (const Bytes& file : files) {
    Append(body, file);
    body.resize((body.size() + 7) / 8 * 8, kErased);
  }
  FirmwareVolumeHeader header = {};
  header.file_system = uefi::kFirmwareFileSystem2Guid;
  header.length = length != 0 ? length : kHeaderSize + body.size();
  header.signature = FirmwareVolumeHeader::kSignature;
  header.header_length = kHeaderSize;
  header.revision = 2;
  Bytes volume(BytesOf(header).begin(), BytesOf(header).end());
  const uefi::BlockMapEntry blocks[] = {{1, static_cast<uint32_t>(header.length)}, {0, 0}};
  Append(volume, BytesOf(blocks));
  Append(volume, body);
  return volume;
}

Bytes File(const Guid& name, FileType type, ByteSpan body, size_t size = 0) {
  Bytes file(BytesOf(name).begin(), BytesOf(name).end());
  file.insert(file.end(), {std::byte{0}, std::byte{0xAA}, static_cast<std::byte>(type), std::byte{0}});
  AppendSize24(file, size != 0 ? size : sizeof(uefi::FirmwareFileHeader) + body.size());
  file.push_back(std::byte{kValidState});
  Append(file, body);
  return file;
}

Bytes Section(SectionType type, ByteSpan body) {
  Bytes section;
  AppendSize24(section, sizeof(uefi::SectionHeader) + body.size());
  section.push_back(static_cast<std::byte>(type));
  Append(section, body);
  return section;
}

// The flash: the volume, then erased bytes to the end of the chip.
Bytes Flash(Bytes volume) {
  volume.resize(volume.size() + 4096, kErased);
  return volume;
}

const Bytes kFonts = Volume({File(kOtherFile, FileType::kRaw, Section(SectionType::kRaw, BytesOf("glyphs")))});

TEST(SetupFiles, AreFoundBehindTheFilesBeforeThem) {
  const Bytes flash = Flash(Volume(
      {File(kOtherFile, FileType::kFreeform, BytesOf("packed drivers")),
       File(kSetupFilesGuid, FileType::kFirmwareVolumeImage, Section(SectionType::kFirmwareVolumeImage, kFonts))}));
  const auto found = FindSetupFiles(flash);
  ASSERT_OK(found);
  EXPECT_TRUE(Equal(*found, kFonts));
}

TEST(SetupFiles, ThatAreMissingOrMalformedAreRefused) {
  const Bytes in_section = Section(SectionType::kFirmwareVolumeImage, kFonts);
  Bytes cut_short = kFonts;
  cut_short.resize(kFonts.size() / 2);
  const struct {
    const char* what;
    Bytes flash;
    Status expected;
  } cases[] = {
      {"no such file", Flash(Volume({File(kOtherFile, FileType::kFreeform, BytesOf("drivers"))})), Status::kNotFound},
      {"no volume", Bytes(4096, kErased), Status::kVolumeCorrupted},
      {"a volume longer than the flash", Volume({}, 1 << 20), Status::kVolumeCorrupted},
      {"a file longer than its volume",
       Flash(Volume({File(kSetupFilesGuid, FileType::kFirmwareVolumeImage, in_section, 1 << 20)})),
       Status::kBadBufferSize},
      {"a file shorter than its header",
       Flash(Volume({File(kSetupFilesGuid, FileType::kFirmwareVolumeImage, in_section, 8)})), Status::kVolumeCorrupted},
      {"a file of another type", Flash(Volume({File(kSetupFilesGuid, FileType::kRaw, in_section)})),
       Status::kVolumeCorrupted},
      {"a volume cut short",
       Flash(Volume({File(kSetupFilesGuid, FileType::kFirmwareVolumeImage,
                          Section(SectionType::kFirmwareVolumeImage, cut_short))})),
       Status::kVolumeCorrupted},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(FindSetupFiles(each.flash).status(), each.expected) << each.what;
  }
}

}  // namespace
}  // namespace board
