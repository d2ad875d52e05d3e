// The simulated display behind the Graphics Output protocol.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/uefi/graphics_output.h"
#include "tests/sim/binding.h"

namespace sim {

class Screen {
 public:
  struct Resolution {
    uint32_t width;
    uint32_t height;
  };

  // What the product has sent to the screen. Assign `{}` to start counting afresh.
  struct Traffic {
    size_t blts = 0;
    size_t pixels = 0;
    size_t mode_changes = 0;
  };

  Screen();

  // Replaces the list of modes, which starts as 1024 x 768, 640 x 480, 800 x 600 and 1920 x 1080, and enters the first.
  void SetModes(std::vector<Resolution> modes);

  int width() const { return static_cast<int>(info_.horizontal_resolution); }
  int height() const { return static_cast<int>(info_.vertical_resolution); }

  // Pixels are 0xFFRRGGBB, whatever alpha was sent, so they compare equal to opaque theme colours.
  uint32_t Pixel(int x, int y) const;
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  size_t Count(uint32_t color) const;
  size_t Count(uint32_t color, int x, int y, int area_width, int area_height) const;
  void Fill(uint32_t color);

  void SavePng(const std::filesystem::path& file) const;

  uefi::GraphicsOutputProtocol* protocol() { return &protocol_; }

  Traffic traffic;

 private:
  Status QueryMode(uint32_t mode, size_t* size_of_info, uefi::GraphicsModeInfo** info);
  Status SetMode(uint32_t mode);
  Status Blt(uefi::BltPixel* buffer, uefi::BltOperation operation, size_t source_x, size_t source_y,
             size_t destination_x, size_t destination_y, size_t width, size_t height, size_t delta);

  void Enter(uint32_t mode);
  bool Holds(size_t x, size_t y, size_t width, size_t height) const;
  uint32_t* At(size_t x, size_t y) { return &pixels_[y * info_.horizontal_resolution + x]; }

  Interface<uefi::GraphicsOutputProtocol> protocol_{this};
  uefi::GraphicsOutputProtocol::Mode mode_{};
  uefi::GraphicsModeInfo info_{};
  std::vector<Resolution> modes_;
  std::vector<uint32_t> pixels_;
};

}  // namespace sim
