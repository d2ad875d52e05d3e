// The simulated HII font service. Its glyphs have true sizes and are drawn as solid boxes.
#pragma once

#include <map>

#include "platform/uefi/hii_font.h"
#include "tests/sim/binding.h"
#include "tests/sim/support.h"

namespace sim {

class Font {
 public:
  Font();

  // 8 pixels, or 16 from the East Asian scripts on; 0 for control characters, which have no glyph.
  size_t Width(char16_t character) const;

  uefi::HiiFontProtocol* protocol() { return &protocol_; }

  std::map<char16_t, size_t> widths;  // Exceptions to the rule above.
  std::vector<Text> drawn;            // Each text that was drawn, into an image or to the screen.

 private:
  Status StringToImage(uint32_t flags, const char16_t* text, const uefi::FontDisplayInfo* font,
                       uefi::ImageOutput** image, size_t x, size_t y, uefi::RowInfo** rows, size_t* row_count,
                       size_t* columns);
  Status GetGlyph(char16_t character, const uefi::FontDisplayInfo* font, uefi::ImageOutput** image, size_t* baseline);

  size_t Width(TextView text) const;
  void Draw(TextView text, uint32_t flags, const uefi::FontDisplayInfo* font, uefi::ImageOutput& image, size_t x,
            size_t y) const;

  Interface<uefi::HiiFontProtocol> protocol_{this};
};

}  // namespace sim
