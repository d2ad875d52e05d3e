#include "update/flash/image_walker.h"

#include <gtest/gtest.h>

#include "platform/uefi/flash.h"
#include "platform/uefi/protocols.h"
#include "tests/host/flash/image_builder.h"
#include "tests/sim/firmware.h"
#include "tests/sim/section_decoders.h"

namespace update {
namespace {

using namespace image;
using uefi::FileType;
using uefi::SectionType;

constexpr Guid kWanted = "11111111-2222-3333-4444-555555555555"_guid;
constexpr Guid kOther = "99999999-2222-3333-4444-555555555555"_guid;
constexpr Guid kLzma = sim::SectionDecoders::kLzma;

struct Case {
  const char* name;
  Bytes image;
};

class ImageWalker : public testing::Test {
 protected:
  static Result<Bytes> Find(const Bytes& image) { return FindImageSection(image, kWanted, SectionType::kPe32); }

  static Bytes Wanted(const Bytes& sections) { return File(kWanted, FileType::kDriver, sections); }
  static Bytes Holding(std::initializer_list<Bytes> sections) { return Volume({Wanted(Join(sections, 4))}); }
  static Bytes VolumeSection(const Bytes& volume) { return Section(SectionType::kFirmwareVolumeImage, volume); }
  static Bytes Nesting(const Bytes& sections) { return File(kOther, FileType::kFirmwareVolumeImage, sections); }

  sim::Firmware firmware;
  sim::SectionDecoders decoders;
  const Bytes code = Copy(AsciiBytes("MZ, and so on"));
  const Bytes pe = Section(SectionType::kPe32, code);
  const Bytes plain = Holding({pe});
  const Bytes filler = File(kOther, FileType::kDriver, Section(SectionType::kPe32, Erased(7)));
};

TEST_F(ImageWalker, FindsTheSectionWhereverItMayLie) {
  const Case cases[] = {
      {"behind other files", Volume({filler, filler, Wanted(pe)})},
      {"a volume at 8192", Join({Erased(8192), plain})},
      {"4096 behind another volume", Join({Volume({filler}), Erased(4096), plain})},
      {"an extended header", Volume({Wanted(pe)}, true)},
      {"behind a large file", Volume({File(kOther, FileType::kRaw, Erased(41), Form::kLarge), Wanted(pe)})},
      {"in a large file", Volume({File(kWanted, FileType::kDriver, pe, Form::kLarge)})},
      {"a large section", Holding({Section(SectionType::kPe32, code, Form::kLarge)})},
      {"behind an odd section", Holding({Section(SectionType::kRaw, Erased(3)), pe})},
      {"not compressed", Holding({Compression(0, pe)})},
      {"standard compression", Holding({Standard(pe)})},
      {"in a GUID-defined section", Holding({GuidDefined(kLzma, LzmaStream(pe))})},
      {"compressed in a GUID-defined section", Holding({GuidDefined(kLzma, LzmaStream(Lzma(pe)))})},
      {"LZMA of type 7", Holding({Patched<uint8_t>(Lzma(pe), 8, 7)})},
      {"LZMA that names a 4 GiB dictionary", Holding({Patched<uint32_t>(Lzma(pe), 10, UINT32_MAX)})},
      {"behind a section that does not unpack", Holding({Compression(2, Erased(40)), pe})},
      {"behind a section without an extractor", Holding({GuidDefined(kOther, Erased(8)), pe})},
      {"a nested volume", Volume({Nesting(Lzma(VolumeSection(plain)))})},
      {"behind a nested volume", Volume({Nesting(VolumeSection(Volume({filler}))), Wanted(pe)})},
  };
  for (const Case& each : cases) EXPECT_EQ(Find(each.image).value_or({}), code) << each.name;
}

TEST_F(ImageWalker, FindsNothingInWhatIsMisplacedOrMalformed) {
  constexpr size_t kVolumeLength = 32, kFileSize = 72 + 20, kFileState = 72 + 23;
  const Case cases[] = {
      {"empty", {}},
      {"a volume at 2048", Join({Erased(2048), plain})},
      {"a volume of length 0", Patched<uint64_t>(plain, kVolumeLength, 0)},
      {"a volume past the end", Patched<uint64_t>(plain, kVolumeLength, plain.size() + 1)},
      {"an erased file", Patched<uint8_t>(plain, kFileState, 0xFF)},
      {"a file under its header's size", Patched<uint16_t>(plain, kFileSize, 23)},
      {"a file past the volume", Patched<uint16_t>(plain, kFileSize, 0x1000)},
      {"a raw file", Volume({File(kWanted, FileType::kRaw, pe)})},
      {"a pad file", Volume({File(kWanted, FileType::kPad, pe)})},
      {"a section under its header's size", Holding({Patched<uint8_t>(pe, 0, 3)})},
      {"a section past the file", Holding({Patched<uint8_t>(pe, 0, pe.size() + 1)})},
      {"a compression section of 8 bytes", Holding({Section(SectionType::kCompression, Erased(4))})},
      {"GUID-defined data past its section", Holding({Patched<uint16_t>(GuidDefined(kLzma, pe), 20, 0x4000)})},
      {"behind a section that was extracted", Holding({GuidDefined(kLzma, LzmaStream(Erased(8))), pe})},
      {"LZMA shorter than it says", Holding({Patched<uint64_t>(Lzma(pe), 14, pe.size() + 1)})},
      {"LZMA of a terabyte", Holding({Patched<uint64_t>(Lzma(pe), 14, (uint64_t{1} << 40) + pe.size())})},
      {"a file's second volume", Volume({Nesting(Join({VolumeSection(Volume({})), VolumeSection(plain)}, 4))})},
  };
  for (const Case& each : cases) EXPECT_EQ(Find(each.image).status(), Status::kNotFound) << each.name;
}

// Stands where a file may send the walker: whatever is installed under a GUID, such as the flash driver's own protocol,
// whose first word is no function at all.
struct NamedByTheFile {
  static Status EFIAPI Called(const uefi::SectionExtractionProtocol*, const void*, void**, size_t*, uint32_t*) {
    ++calls;
    return Status::kSuccess;
  }
  static inline int calls = 0;
};

TEST_F(ImageWalker, OpensOnlyTheKindsOfGuidDefinedSectionThatTheBuildLists) {
  uefi::SectionExtractionProtocol impostor = {NamedByTheFile::Called};
  const auto installed = uefi::InstalledProtocol::Install(uefi::FlashProtocol::kGuid, &impostor);
  ASSERT_TRUE(installed);
  const Bytes hidden = GuidDefined(uefi::FlashProtocol::kGuid, pe);
  EXPECT_EQ(Find(Holding({hidden})).status(), Status::kNotFound);
  EXPECT_EQ(Find(Holding({hidden, pe})).value_or({}), code);
  EXPECT_EQ(Find(Volume({Nesting(GuidDefined(uefi::FlashProtocol::kGuid, VolumeSection(plain)))})).status(),
            Status::kNotFound);
  EXPECT_EQ(NamedByTheFile::calls, 0);
}

TEST_F(ImageWalker, GivesUpOnEndlessNesting) {
  Bytes sections = pe;
  Bytes volume = plain;
  for (int level = 0; level < 100; ++level) {
    sections = Compression(0, sections);
    volume = Volume({Nesting(VolumeSection(volume))});
  }
  EXPECT_FALSE(Find(Holding({sections})));
  EXPECT_FALSE(Find(volume));
}

}  // namespace
}  // namespace update
