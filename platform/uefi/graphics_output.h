// The screen as pixels: its modes, and block transfers to and from it.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

// In memory this is the little-endian word 0x..RRGGBB.
struct BltPixel {
  uint8_t blue;
  uint8_t green;
  uint8_t red;
  uint8_t reserved;

  bool operator==(const BltPixel&) const = default;
};
static_assert(sizeof(BltPixel) == 4);

enum class BltOperation : uint32_t { kVideoFill, kVideoToBuffer, kBufferToVideo, kVideoToVideo };

enum class PixelFormat : uint32_t { kRedGreenBlueReserved, kBlueGreenRedReserved, kBitMask, kBltOnly };

struct PixelBitmask {
  uint32_t red;
  uint32_t green;
  uint32_t blue;
  uint32_t reserved;
};

struct GraphicsModeInfo {
  uint32_t version;
  uint32_t horizontal_resolution;
  uint32_t vertical_resolution;
  PixelFormat pixel_format;
  PixelBitmask pixel_information;
  uint32_t pixels_per_scan_line;
};
static_assert(sizeof(GraphicsModeInfo) == 36);

struct GraphicsOutputProtocol {
  static constexpr Guid kGuid = "9042A9DE-23DC-4A38-96FB-7ADED080516A"_guid;

  struct Mode {
    uint32_t max_mode;
    uint32_t mode;
    GraphicsModeInfo* info;
    size_t size_of_info;
    uint64_t frame_buffer_base;
    size_t frame_buffer_size;
  };

  // `*info` is pool memory, which the caller frees.
  Status(EFIAPI* QueryMode)(GraphicsOutputProtocol* self, uint32_t mode, size_t* size_of_info, GraphicsModeInfo** info);
  Status(EFIAPI* SetMode)(GraphicsOutputProtocol* self, uint32_t mode);
  // `delta` is the length in bytes of a row of `buffer`; 0 stands for `width` pixels.
  Status(EFIAPI* Blt)(GraphicsOutputProtocol* self, BltPixel* buffer, BltOperation operation, size_t source_x,
                      size_t source_y, size_t destination_x, size_t destination_y, size_t width, size_t height,
                      size_t delta);
  Mode* mode;
};
static_assert(sizeof(GraphicsOutputProtocol) == 32 && sizeof(GraphicsOutputProtocol::Mode) == 40);

}  // namespace uefi
