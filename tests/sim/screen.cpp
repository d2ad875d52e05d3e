/*
 * Keeps the picture in `pixels_`, row after row without padding. The product changes it through
 * SetMode and Blt, and the test looks at it through Pixel, Count and SavePng. Enter sets the mode
 * number, the description and the size of the vector together; the bounds check in Holds and the
 * indexing in At rely on their agreement.
 */
#include "tests/sim/screen.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "tests/sim/firmware.h"

namespace sim {
namespace {

constexpr uint32_t kOpaque = 0xFF00'0000;

uefi::GraphicsModeInfo Describe(Screen::Resolution resolution) {
  uefi::GraphicsModeInfo info{};
  info.horizontal_resolution = resolution.width;
  info.vertical_resolution = resolution.height;
  // Tells the product that there is no frame buffer to write to, so its drawing has to come
  // through Blt, where it is counted.
  info.pixel_format = uefi::PixelFormat::kBltOnly;
  info.pixels_per_scan_line = resolution.width;
  return info;
}

}  // namespace

Screen::Screen() {
  protocol_.QueryMode = kMethod<&Screen::QueryMode>;
  protocol_.SetMode = kMethod<&Screen::SetMode>;
  protocol_.Blt = kMethod<&Screen::Blt>;
  // The protocol points to `mode_` and that to `info_`, both inside this object, so a new mode
  // shows at once without setting the pointers again.
  protocol_.mode = &mode_;
  mode_.info = &info_;
  mode_.size_of_info = sizeof info_;
  SetModes({{1024, 768}, {640, 480}, {800, 600}, {1920, 1080}});
}

void Screen::SetModes(std::vector<Resolution> modes) {
  modes_ = std::move(modes);
  mode_.max_mode = static_cast<uint32_t>(modes_.size());
  // Needs at least one mode: with an empty list, the lookup in Enter throws.
  Enter(0);
}

uint32_t Screen::Pixel(int x, int y) const {
  // A negative coordinate becomes a huge size_t in Holds and so fails as well.
  if (!Holds(x, y, 1, 1)) Fail("the test looked at a pixel outside the screen");
  return pixels_[y * width() + x];
}

// Compares whole pixels, so the colour must include its alpha: 0x00FF0000 matches nothing,
// 0xFFFF0000 matches red.
size_t Screen::Count(uint32_t color) const { return std::count(pixels_.begin(), pixels_.end(), color); }

size_t Screen::Count(uint32_t color, int x, int y, int area_width, int area_height) const {
  size_t count = 0;
  for (int row = y; row < y + area_height; ++row) {
    for (int column = x; column < x + area_width; ++column) count += Pixel(column, row) == color;
  }
  return count;
}

void Screen::Fill(uint32_t color) { std::fill(pixels_.begin(), pixels_.end(), color | kOpaque); }

void Screen::SavePng(const std::filesystem::path& file) const {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = info_.horizontal_resolution;
  image.height = info_.vertical_resolution;
  // A 0xAARRGGBB value lies in little-endian memory as blue, green, red, alpha.
  image.format = PNG_FORMAT_BGRA;
  if (!png_image_write_to_file(&image, file.c_str(), 0, pixels_.data(), 0, nullptr))
    Fail("cannot write " + file.string());
}

// The description comes from the pool and is the caller's to free. `sizeof` does not follow the
// pointer, so a refused allocation does no harm before the result is checked.
Status Screen::QueryMode(uint32_t mode, size_t* size_of_info, uefi::GraphicsModeInfo** info) {
  if (mode >= modes_.size() || !size_of_info || !info) return Status::kInvalidParameter;
  *info = Machine().pool.New(Describe(modes_[mode]));
  *size_of_info = sizeof **info;
  return *info ? Status::kSuccess : Status::kOutOfResources;
}

Status Screen::SetMode(uint32_t mode) {
  if (mode >= modes_.size()) return Status::kUnsupported;
  ++traffic.mode_changes;
  // Clears the screen even if this mode is already the current one.
  Enter(mode);
  return Status::kSuccess;
}

Status Screen::Blt(uefi::BltPixel* buffer, uefi::BltOperation operation, size_t source_x, size_t source_y,
                   size_t destination_x, size_t destination_y, size_t width, size_t height, size_t delta) {
  using enum uefi::BltOperation;
  const bool reads_screen = operation == kVideoToBuffer || operation == kVideoToVideo;
  const bool writes_screen = operation != kVideoToBuffer;
  if (operation > kVideoToVideo || width == 0 || height == 0) return Status::kInvalidParameter;
  if (reads_screen && !Holds(source_x, source_y, width, height)) return Status::kInvalidParameter;
  if (writes_screen && !Holds(destination_x, destination_y, width, height)) return Status::kInvalidParameter;

  const size_t row_size = width * sizeof *buffer;
  // `x` counts pixels but `delta` counts bytes. A delta of 0 means tightly packed rows: 10 pixels
  // wide gives 40 bytes per row.
  const auto in_buffer = [&](size_t x, size_t y) {
    return reinterpret_cast<std::byte*>(buffer + x) + y * (delta ? delta : row_size);
  };
  for (size_t step = 0; step < height; ++step) {
    // Moving rows 0 to 4 down by 2 starts with row 4; starting at the top would overwrite row 2
    // before it was read.
    const size_t row = destination_y > source_y ? height - 1 - step : step;  // The areas of a scroll overlap.
    switch (operation) {
      case kVideoFill:
        std::fill_n(At(destination_x, destination_y + row), width, std::bit_cast<uint32_t>(*buffer) | kOpaque);
        break;
      case kVideoToBuffer:
        std::memcpy(in_buffer(destination_x, destination_y + row), At(source_x, source_y + row), row_size);
        break;
      case kBufferToVideo: {
        uint32_t* const line = At(destination_x, destination_y + row);
        std::memcpy(line, in_buffer(source_x, source_y + row), row_size);
        for (size_t x = 0; x < width; ++x) line[x] |= kOpaque;
        break;
      }
      case kVideoToVideo:
        // memmove, because in a sideways move the source and destination overlap within one row.
        std::memmove(At(destination_x, destination_y + row), At(source_x, source_y + row), row_size);
        break;
    }
  }
  if (writes_screen) {
    ++traffic.blts;
    traffic.pixels += width * height;
  }
  return Status::kSuccess;
}

void Screen::Enter(uint32_t mode) {
  mode_.mode = mode;
  info_ = Describe(modes_.at(mode));
  // Every pixel starts as opaque black. The width is widened first, so that the product is
  // computed as a size_t.
  pixels_.assign(size_t{info_.horizontal_resolution} * info_.vertical_resolution, kOpaque);
}

bool Screen::Holds(size_t x, size_t y, size_t width, size_t height) const {
  const size_t columns = info_.horizontal_resolution;
  const size_t rows = info_.vertical_resolution;
  // Subtracts instead of adding, since x + width could wrap: 1 + SIZE_MAX is 0 and would seem to
  // fit.
  return x <= columns && width <= columns - x && y <= rows && height <= rows - y;
}

}  // namespace sim
