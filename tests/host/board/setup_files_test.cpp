// Finding and inflating the volume of setup's files in an image of the flash, whose every byte may be anything.
#include "board/setup/setup_files.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/uefi/firmware_volume.h"
#include "tests/host/support/printers.h"

namespace board {
namespace {

using uefi::FileType;
using uefi::FirmwareVolumeHeader;

constexpr Guid kOtherFile = "5B0D1E62-8E44-4C0B-9A36-0F7E2C1D8A90"_guid;
// Erased flash reads as all ones, so padding between files and behind the volume looks like this.
constexpr std::byte kErased{0xFF};
constexpr uint8_t kValidState = 0xF8;

void Append(Bytes& to, ByteSpan bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

// Writes the low three bytes, lowest first: 0x012345 becomes 45 23 01. Larger sizes would lose
// their upper bits; the 1 << 20 used below still fits.
void AppendSize24(Bytes& to, size_t size) {
  for (int shift = 0; shift < 24; shift += 8) to.push_back(static_cast<std::byte>(size >> shift));
}

// A volume of `length` bytes, or of just its files, with a block map of one block.
Bytes Volume(std::initializer_list<Bytes> files, uint64_t length = 0) {
  // Two block map entries, since the map needs an empty one to end it.
  constexpr size_t kHeaderSize = sizeof(FirmwareVolumeHeader) + 2 * sizeof(uefi::BlockMapEntry);
  Bytes body;
  for (const Bytes& file : files) {
    Append(body, file);
    // Files start on 8-byte boundaries, so each is padded up to the next: 29 bytes become 32.
    body.resize((body.size() + 7) / 8 * 8, kErased);
  }
  FirmwareVolumeHeader header = {};
  header.file_system = uefi::kFirmwareFileSystem2Guid;
  // A given length changes only what the header claims. The bytes stay as they are, which is how a
  // volume longer than its flash is made.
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

// Builds the header by hand: the name, two checksum bytes, type, attributes, a 24-bit size and the
// state. A nonzero `size` replaces the true one in the header alone, so a file can claim more or
// less than it has.
Bytes File(const Guid& name, FileType type, ByteSpan body, size_t size = 0) {
  Bytes file(BytesOf(name).begin(), BytesOf(name).end());
  file.insert(file.end(), {std::byte{0}, std::byte{0xAA}, static_cast<std::byte>(type), std::byte{0}});
  // The size counts the header too, so an empty body still gives a nonzero size.
  AppendSize24(file, size != 0 ? size : sizeof(uefi::FirmwareFileHeader) + body.size());
  file.push_back(std::byte{kValidState});
  Append(file, body);
  return file;
}

// The file's contents: the size of `volume`, then `volume` deflated.
Bytes Deflated(ByteSpan volume, uint32_t claimed_size = 0) {
  // The upper bound for the deflated length. compress2 takes it as the room available and replaces
  // it with the length used, by which the contents are trimmed at the end.
  uLongf size = compressBound(volume.size());
  Bytes contents(sizeof(uint32_t) + size);
  const uint32_t claimed = claimed_size != 0 ? claimed_size : static_cast<uint32_t>(volume.size());
  CopyInto(contents, BytesOf(claimed));
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(contents.data() + sizeof(uint32_t)), &size,
                      reinterpret_cast<const Bytef*>(volume.data()), volume.size(), Z_BEST_COMPRESSION),
            Z_OK);
  contents.resize(sizeof(uint32_t) + size);
  return contents;
}

// The flash: the volume, then erased bytes to the end of the chip.
Bytes Flash(Bytes volume) {
  volume.resize(volume.size() + 4096, kErased);
  return volume;
}

Bytes Fonts() {
  Bytes glyphs(20'000);
  // The pattern repeats every 251 bytes, so it deflates well, yet neighbouring bytes differ and
  // misplaced output would show.
  for (size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = static_cast<std::byte>(i * 7 % 251);
  return Volume({File(kOtherFile, FileType::kRaw, glyphs)});
}

// Finds the file in `flash` and inflates it.
Result<Bytes> Inflated(ByteSpan flash) {
  const DeflatedVolume deflated = TRY(FindSetupFiles(flash));
  // The buffer is as large as the file claims, so a wild claim has to be refused by the step
  // before.
  Bytes memory(deflated.size);
  const ByteSpan volume = TRY(InflateSetupFiles(deflated, memory));
  // Copied because `volume` is only a view, and `memory` ends with this function.
  return Bytes(volume.begin(), volume.end());
}

TEST(SetupFiles, AreFoundBehindTheFilesBeforeThemAndInflated) {
  const Bytes fonts = Fonts();
  const Bytes flash = Flash(Volume({File(kOtherFile, FileType::kFreeform, BytesOf("packed drivers")),
                                    File(kSetupFilesGuid, FileType::kRaw, Deflated(fonts))}));
  const auto inflated = Inflated(flash);
  ASSERT_OK(inflated);
  EXPECT_TRUE(Equal(*inflated, fonts));

  // Only the volume is offered, not what follows it.
  Bytes padded = fonts;
  // The padding is deflated along with the volume, so the stream is sound and 16 bytes longer than
  // the volume's header says.
  padded.resize(fonts.size() + 16, kErased);
  const auto trimmed = Inflated(Flash(Volume({File(kSetupFilesGuid, FileType::kRaw, Deflated(padded))})));
  ASSERT_OK(trimmed);
  EXPECT_TRUE(Equal(*trimmed, fonts));
}

TEST(SetupFiles, ThatAreMissingOrMalformedAreRefused) {
  const Bytes fonts = Fonts();
  const Bytes deflated = Deflated(fonts);
  Bytes flipped = deflated;
  // One bit in the middle of the stream, with its length and the claimed size left intact.
  flipped[flipped.size() / 2] ^= std::byte{0x10};
  Bytes cut_short = deflated;
  // A zlib stream ends with a checksum of four bytes, so this takes that and one byte of the data
  // before it.
  cut_short.resize(deflated.size() - 5);
  Bytes shortened = fonts;
  // Here the stream is whole and its size is true. Only the header inside still names the full
  // length, so the fault shows after inflating.
  shortened.resize(fonts.size() / 2);
  const auto flash = [](const Bytes& contents, FileType type = FileType::kRaw, size_t size = 0) {
    return Flash(Volume({File(kSetupFilesGuid, type, contents, size)}));
  };
  // Each case spoils one thing and leaves the rest valid, so the expected status belongs to that
  // check. The claim of 0xFFFF'FFFF can be refused without inflating, as deflate expands at most
  // about 1032 to 1.
  const struct {
    const char* what;
    Bytes flash;
    Status expected;
  } cases[] = {
      {"no such file", Flash(Volume({File(kOtherFile, FileType::kFreeform, BytesOf("drivers"))})), Status::kNotFound},
      {"no volume", Bytes(4096, kErased), Status::kVolumeCorrupted},
      {"a volume longer than the flash", Volume({}, 1 << 20), Status::kVolumeCorrupted},
      {"a file longer than its volume", flash(deflated, FileType::kRaw, 1 << 20), Status::kBadBufferSize},
      {"a file shorter than its header", flash(deflated, FileType::kRaw, 8), Status::kVolumeCorrupted},
      {"a file of another type", flash(deflated, FileType::kFirmwareVolumeImage), Status::kVolumeCorrupted},
      {"no size", flash({}), Status::kBadBufferSize},
      {"a size no stream of its length holds", flash(Deflated(fonts, 0xFFFF'FFFF)), Status::kVolumeCorrupted},
      {"a size claimed larger", flash(Deflated(fonts, fonts.size() + 1)), Status::kVolumeCorrupted},
      {"a size claimed smaller", flash(Deflated(fonts, fonts.size() - 1)), Status::kVolumeCorrupted},
      {"a flipped bit", flash(flipped), Status::kVolumeCorrupted},
      {"a stream cut short", flash(cut_short), Status::kVolumeCorrupted},
      {"a volume cut short inside", flash(Deflated(shortened)), Status::kVolumeCorrupted},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(Inflated(each.flash).status(), each.expected) << each.what;
  }
}

}  // namespace
}  // namespace board
