// Reads the segments that come before the scan of a JPEG file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/base/byte_reader.h"
#include "platform/base/bytes.h"
#include "platform/base/result.h"

namespace codec {

inline constexpr size_t kJpegBlockSide = 8;
inline constexpr size_t kJpegBlockSize = kJpegBlockSide * kJpegBlockSide;

// The codes of one length are consecutive numbers, so a table need not list them.
struct HuffmanTable {
  static constexpr size_t kMaxLength = 16;
  static constexpr size_t kMaxCodes = 256;

  struct Run {
    uint32_t first_code = 0;
    uint32_t count = 0;
    uint32_t first_symbol = 0;  // An index into `symbols`.
  };

  std::array<Run, kMaxLength> runs;  // Shortest first.
  std::array<uint8_t, kMaxCodes> symbols{};
};

// What one kind of component is decoded with.
struct JpegTables {
  std::array<uint8_t, kJpegBlockSize> quantisation{};  // In zigzag order.
  HuffmanTable dc;
  HuffmanTable ac;
};

// The tables are told apart by their ids alone: the selectors in the frame and scan headers are not consulted.
struct JpegFile {
  uint16_t width = 0;
  uint16_t height = 0;
  bool chroma_halved = false;      // 4:2:0 rather than 4:4:4.
  bool sampling_supported = true;  // Otherwise the scan cannot be decoded.
  JpegTables luminance;
  JpegTables chrominance;
  ByteSpan scan;  // And whatever follows it.

  // How the file is written, for callers that accept less than the decoder does.
  bool has_jfif_segment = false;
  bool has_restart_segment = false;
  size_t huffman_segments = 0;
};

// The byte after a marker's prefix. Any number of fill bytes may stand between the two.
Result<uint8_t> ReadMarker(ByteReader& in);

// Reads the 16 counts and the symbols that define a table.
Result<HuffmanTable> BuildHuffmanCodes(ByteReader& in);

// Fails with kUnsupported.
Result<JpegFile> ParseJpegMarkers(ByteSpan file);

}  // namespace codec
