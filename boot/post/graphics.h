// The graphics screen during POST: finding it, choosing its mode, and moving pixels to and from it.
#pragma once

#include <optional>

#include "platform/gfx/bitmap.h"
#include "platform/uefi/graphics_output.h"

namespace boot {

struct PixelSize {
  int width = 0;
  int height = 0;

  bool operator==(const PixelSize&) const = default;
};

// The Graphics Output of a real device, not that of the console splitter; null without graphics.
uefi::GraphicsOutputProtocol* EngineGraphicsOutput();

// Empty without graphics.
PixelSize GetScreenSize();

// Sets the mode whose width and height differ least from the wanted ones.
void SetNearestGraphicsMode(PixelSize wanted);

// Sets the monitor's own mode, else one of its shape, else 1024 x 768, and blacks the screen.
void SetGraphicsModeFromEdid();

// The operating system is handed the mode in which the logo was drawn.
void RecordBootGraphicsMode();
void RestoreBootGraphicsMode();

// Whether the owner has chosen the quiet boot whose logo is scaled and passed on to the operating system.
bool IsQuietLogoConfigured();

void ClearGraphicsScreen();

// Does nothing unless the logo screen is shown.
void FillScreenArea(gfx::IntRect area, uefi::BltPixel color);

// The area must lie on the screen.
std::optional<gfx::Bitmap> CaptureScreenArea(gfx::IntRect area);
std::optional<gfx::Bitmap> CaptureScreen();

// The whole screen, but only while it shows the logo.
std::optional<gfx::Bitmap> SaveGraphicsScreen();
void RestoreGraphicsScreen(const std::optional<gfx::Bitmap>& saved);

// Copies `area.width()` x `area.height()` pixels to the screen, as far as they fall on it, and returns where they did.
gfx::IntRect CopyToScreen(const void* pixels, gfx::IntRect area);

}  // namespace boot
