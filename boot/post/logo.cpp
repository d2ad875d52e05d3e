#include "boot/post/logo.h"

#include "boot/post/bgrt.h"
#include "boot/post/images.h"
#include "platform/base/log.h"
#include "platform/uefi/firmware_file.h"
#include "platform/uefi/oem_badging.h"
#include "platform/uefi/protocols.h"

namespace boot {
namespace {

constexpr TextView kSetupPrompt = u"Please press DEL or F2 to enter UEFI BIOS setting";
constexpr Placement kPromptPlacement{ScreenAlignment::kCenterBottom, 0, 60};
constexpr uefi::BltPixel kPromptColor{152, 152, 152};
constexpr PixelSize kLargeScreen{3840, 2160};

// Draws the images of the logo screen and keeps track of what they cover together.
class LogoPainter {
 public:
  explicit LogoPainter(bool scaled) : fit_(scaled ? ImageFit::kLogoBox : ImageFit::kSwitchMode) {}

  void Draw(ByteSpan file, Placement placement) {
    const Result<gfx::IntRect> drawn = DrawImage(file, placement, fit_);
    if (drawn) {
      extent_ = extent_.Union(*drawn);
    } else {
      Log("Cannot draw a logo: %r", drawn.status());
      complete_ = false;
    }
    // Another mode switch would wipe what has been drawn.
    if (fit_ == ImageFit::kSwitchMode) fit_ = ImageFit::kAsItIs;
  }

  bool complete() const { return complete_; }
  gfx::IntRect LogoExtent() const { return extent_; }

 private:
  ImageFit fit_;
  gfx::IntRect extent_;
  bool complete_ = true;
};

void DrawBadges(uefi::OemBadgingProtocol& badging, LogoPainter& painter) {
  uint32_t instance = 0, format = 0;
  uint8_t* data = nullptr;
  size_t size = 0, x = 0, y = 0;
  ScreenAlignment alignment{};
  while (IsOk(badging.FindImage(&badging, &instance, &format, &data, &size, &alignment, &x, &y))) {
    painter.Draw(BytesAt(data, size), {alignment, static_cast<int64_t>(x), static_cast<int64_t>(y)});
  }
}

}  // namespace

void ShowPostLogo() {
  const Result<Bytes> logo = uefi::ReadFvRawSection(kPostLogoFile);
  const bool scaled = !logo || IsQuietLogoConfigured();
  LogoPainter painter(scaled);
  if (logo) {
    if (scaled) SetGraphicsModeFromEdid();
    painter.Draw(*logo, {scaled ? ScreenAlignment::kCenterTop : ScreenAlignment::kCenter});
  }
  for (uefi::Handle handle : uefi::LocateHandles<uefi::OemBadgingProtocol>()) {
    DrawBadges(*uefi::HandleProtocol<uefi::OemBadgingProtocol>(handle), painter);
  }

  if (painter.complete()) {
    if (scaled && !painter.LogoExtent().empty()) Discard(InstallBgrt(painter.LogoExtent()));
    if (!IsLargeScreen()) DrawPromptLine(kSetupPrompt);
  }
  RecordBootGraphicsMode();
}

bool IsLargeScreen() {
  const PixelSize screen = GetScreenSize();
  return screen.width >= kLargeScreen.width || screen.height >= kLargeScreen.height;
}

void ShowLargeScreenPrompt() {
  if (!IsLargeScreen()) return;
  if (const Result<Bytes> prompt = uefi::ReadFvRawSection(kLargeScreenPromptFile)) DrawPromptImage(*prompt);
}

void DrawPromptLine(TextView text) { Discard(DrawPostText(text, kPromptPlacement, kPromptColor, {})); }

void DrawPromptImage(ByteSpan file) {
  Discard(DrawImage(file, {ScreenAlignment::kCenterBottom}, ImageFit::kSwitchMode));
}

}  // namespace boot
