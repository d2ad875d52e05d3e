// Places logos, badges and lines of text on the graphics screen.
#pragma once

#include "boot/post/graphics.h"
#include "platform/base/bytes.h"
#include "platform/base/text.h"
#include "platform/uefi/post_screen_service.h"

namespace boot {

using uefi::ScreenAlignment;

struct Placement {
  ScreenAlignment alignment;
  int64_t x = 0;
  int64_t y = 0;
};

enum class ImageFit {
  kAsItIs,      // An image larger than the screen is not drawn.
  kSwitchMode,  // The same, after trying the mode nearest to its size.
  kLogoBox,     // Scaled to fit 40 % of the screen.
};

// These two return the part of the screen that they covered. Anything but a BMP or JPEG file is kUnsupported.
gfx::IntRect DrawBitmapAligned(const void* pixels, PixelSize size, Placement placement);
Result<gfx::IntRect> DrawImage(ByteSpan file, Placement placement, ImageFit fit);

// Bilinear; none when memory is short.
std::optional<gfx::Bitmap> ScaleImage(const gfx::Bitmap& source, PixelSize size);

// One line in the firmware's font. kUnsupported unless the logo screen is shown.
Status DrawPostText(TextView text, Placement placement, uefi::BltPixel foreground, uefi::BltPixel background);

}  // namespace boot
