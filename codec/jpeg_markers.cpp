#include "codec/jpeg_markers.h"

#include <algorithm>
#include <bitset>

#include "codec/jpeg.h"

namespace codec {
namespace {

constexpr uint8_t kMarkerPrefix = 0xFF;

enum Marker : uint8_t {
  kBaselineFrame = 0xC0,
  kHuffmanTables = 0xC4,
  kFirstRestart = 0xD0,
  kStartOfImage = 0xD8,
  kStartOfScan = 0xDA,
  kQuantisationTables = 0xDB,
  kRestartInterval = 0xDD,
  kFirstApplication = 0xE0,
  kComment = 0xFE,
};

constexpr uint8_t kComponentCount = 3;
constexpr uint8_t kSamplePrecision = 8;
constexpr uint8_t kOneByOne = 0x11;
constexpr uint8_t kTwoByTwo = 0x22;

// The bits of a table's id byte. Any other would ask for a third table or for 16-bit quantisation.
constexpr uint8_t kChrominanceBit = 0x01;
constexpr uint8_t kAcBit = 0x10;

struct FrameComponent {
  uint8_t id;
  uint8_t sampling;
  uint8_t quantisation_table;
};

// The length of a segment counts itself.
Result<ByteSpan> TakeSegment(ByteReader& in) {
  const uint16_t length = TRY(in.ReadBigEndian<uint16_t>());
  if (length < sizeof(length)) return Status::kUnsupported;
  return in.Take(length - sizeof(length));
}

class MarkerParser {
 public:
  Result<JpegFile> Parse(ByteSpan bytes) {
    ByteReader in(bytes);
    for (;;) {
      if (TRY(in.Read<uint8_t>()) != kMarkerPrefix) return Status::kUnsupported;
      const uint8_t marker = TRY(ReadMarker(in));
      if (marker == kStartOfImage) continue;
      ByteReader segment(TRY(TakeSegment(in)));
      if (marker != kStartOfScan) {
        TRY(ReadSegment(marker, segment));
        continue;
      }
      if (TRY(segment.Read<uint8_t>()) != kComponentCount || !has_frame_ || !installed_.all()) {
        return Status::kUnsupported;
      }
      file_.scan = in.Rest();
      return file_;
    }
  }

 private:
  enum TableKind : size_t { kQuantisation, kDc, kAc, kTableKinds };

  Status ReadSegment(uint8_t marker, ByteReader& in) {
    switch (marker) {
      case kBaselineFrame:
        return ReadFrame(in);
      case kQuantisationTables:
        return InstallJpegTables(in, /*huffman=*/false);
      case kHuffmanTables:
        ++file_.huffman_segments;
        return InstallJpegTables(in, /*huffman=*/true);
      case kRestartInterval:
        file_.has_restart_segment = true;
        return TRY(in.Read<uint16_t>()) == 0 ? Status::kSuccess : Status::kUnsupported;
      case kFirstApplication:
        if (const auto name = in.Read<std::array<char, 5>>(); name && *name == std::to_array("JFIF")) {
          file_.has_jfif_segment = true;
        }
        return Status::kSuccess;
      default:
        const bool skipped =
            (marker >= kFirstRestart && marker < kStartOfImage) || (marker > kFirstApplication && marker <= kComment);
        return skipped ? Status::kSuccess : Status::kUnsupported;
    }
  }

  Status ReadFrame(ByteReader& in) {
    if (TRY(in.Read<uint8_t>()) != kSamplePrecision) return Status::kUnsupported;
    file_.height = TRY(in.ReadBigEndian<uint16_t>());
    file_.width = TRY(in.ReadBigEndian<uint16_t>());
    if (TRY(in.Read<uint8_t>()) != kComponentCount) return Status::kUnsupported;
    using Components = std::array<FrameComponent, kComponentCount>;
    const auto [y, cb, cr] = TRY(in.Read<Components>());
    file_.sampling_supported =
        (y.sampling == kOneByOne || y.sampling == kTwoByTwo) && cb.sampling == kOneByOne && cr.sampling == kOneByOne;
    file_.chroma_halved = file_.sampling_supported && y.sampling == kTwoByTwo;
    has_frame_ = true;
    return Status::kSuccess;
  }

  // Each of the six tables must be defined exactly once.
  Status InstallJpegTables(ByteReader& in, bool huffman) {
    do {
      const uint8_t id = TRY(in.Read<uint8_t>());
      if ((id & ~(kChrominanceBit | (huffman ? kAcBit : 0))) != 0) return Status::kUnsupported;
      const bool chrominance = (id & kChrominanceBit) != 0;
      const TableKind kind = !huffman ? kQuantisation : (id & kAcBit) != 0 ? kAc : kDc;
      auto installed = installed_[kind + (chrominance ? size_t{kTableKinds} : 0)];
      if (installed) return Status::kUnsupported;
      installed = true;

      JpegTables& tables = chrominance ? file_.chrominance : file_.luminance;
      if (kind == kQuantisation) {
        tables.quantisation = TRY(in.Read<decltype(tables.quantisation)>());
      } else {
        (kind == kAc ? tables.ac : tables.dc) = TRY(BuildHuffmanCodes(in));
      }
    } while (!in.empty());
    return Status::kSuccess;
  }

  JpegFile file_;
  bool has_frame_ = false;
  std::bitset<2 * kTableKinds> installed_;
};

}  // namespace

Result<uint8_t> ReadMarker(ByteReader& in) {
  uint8_t marker = kMarkerPrefix;
  while (marker == kMarkerPrefix) marker = TRY(in.Read<uint8_t>());
  return marker;
}

Result<HuffmanTable> BuildHuffmanCodes(ByteReader& in) {
  HuffmanTable table;
  uint32_t code = 0;
  uint32_t total = 0;
  for (HuffmanTable::Run& run : table.runs) {
    run = {.first_code = code, .count = TRY(in.Read<uint8_t>()), .first_symbol = total};
    code = (code + run.count) << 1;
    total += run.count;
  }
  if (total > HuffmanTable::kMaxCodes) return Status::kUnsupported;
  for (uint32_t i = 0; i < total; ++i) table.symbols[i] = TRY(in.Read<uint8_t>());
  return table;
}

bool IsJpeg(ByteSpan file) {
  return file.size() >= 2 && file[0] == std::byte{kMarkerPrefix} && file[1] == std::byte{kStartOfImage};
}

Result<JpegFile> ParseJpegMarkers(ByteSpan file) {
  if (!IsJpeg(file)) return Status::kUnsupported;
  Result<JpegFile> parsed = MarkerParser().Parse(file);
  if (!parsed) return Status::kUnsupported;
  return parsed;
}

}  // namespace codec
