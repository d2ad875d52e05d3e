#include "boot/post/images.h"

#include <algorithm>
#include <vector>

#include "boot/state.h"
#include "codec/bmp.h"
#include "codec/jpeg.h"
#include "engine/hii/console_font.h"
#include "engine/hii/protocols.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/system_table.h"

namespace boot {
namespace {

constexpr int kLogoBoxPercent = 40;
constexpr int kGoldenSectionPerMille = 382;

PixelSize SizeOf(const gfx::Bitmap& bitmap) { return {bitmap.width(), bitmap.height()}; }

bool FitsInto(PixelSize size, PixelSize box) { return size.width <= box.width && size.height <= box.height; }

PixelSize LogoBox(PixelSize screen) {
  return {screen.width * kLogoBoxPercent / 100, screen.height * kLogoBoxPercent / 100};
}

// The top edge of an image whose middle lies where the eye expects a logo, somewhat above that of the screen.
int GoldenSectionTop(PixelSize size, PixelSize screen) {
  return screen.height * kGoldenSectionPerMille / 1000 - size.height / 2;
}

PixelSize FitLogoBox(PixelSize image, PixelSize screen) {
  const auto scale = [](int64_t side, int64_t screen_side, int64_t other_side) {
    return static_cast<int>(side * screen_side * kLogoBoxPercent / 100 / other_side);
  };
  const PixelSize box = LogoBox(screen);
  const PixelSize fitted = int64_t{box.height} * image.width >= int64_t{box.width} * image.height
                               ? PixelSize{box.width, scale(image.height, screen.width, image.width)}
                               : PixelSize{scale(image.width, screen.height, image.height), box.height};
  return {std::max(fitted.width, 1), std::max(fitted.height, 1)};
}

gfx::IntRect Place(PixelSize size, Placement placement, PixelSize screen) {
  constexpr int64_t kFarOffScreen = 1 << 24;
  const int left = static_cast<int>(std::clamp(placement.x, -kFarOffScreen, kFarOffScreen));
  const int top = static_cast<int>(std::clamp(placement.y, -kFarOffScreen, kFarOffScreen));
  const int right = screen.width - size.width - left;
  const int bottom = screen.height - size.height - top;
  const int center = (screen.width - size.width) / 2;
  const int middle = (screen.height - size.height) / 2;
  const auto at = [&](int x, int y) { return gfx::IntRect::FromXywh(x, y, size.width, size.height); };

  switch (placement.alignment) {
    case ScreenAlignment::kCenterTop:
      return at(center, top);
    case ScreenAlignment::kRightTop:
      return at(right, top);
    case ScreenAlignment::kCenterRight:
      return at(right, middle);
    case ScreenAlignment::kRightBottom:
      return at(right, bottom);
    case ScreenAlignment::kCenterBottom:
      return at(center, bottom);
    case ScreenAlignment::kLeftBottom:
      return at(left, bottom);
    case ScreenAlignment::kCenterLeft:
      return at(left, middle);
    case ScreenAlignment::kCenter:
      return at(center, FitsInto(size, LogoBox(screen)) ? GoldenSectionTop(size, screen) : middle);
    default:
      return at(left, top);
  }
}

Result<gfx::Bitmap> Decode(ByteSpan file) {
  if (codec::IsBmp(file)) return codec::DecodeBmp(file);
  if (codec::IsJpeg(file)) return codec::DecodeJpeg(file);
  return Status::kUnsupported;
}

gfx::IntRect DrawInLogoBox(const gfx::Bitmap& image, Placement placement) {
  const PixelSize screen = GetScreenSize();
  const std::optional<gfx::Bitmap> scaled = ScaleImage(image, FitLogoBox(SizeOf(image), screen));
  const gfx::Bitmap& logo = scaled ? *scaled : image;
  if (placement.alignment == ScreenAlignment::kCenterTop) placement.y = GoldenSectionTop(SizeOf(logo), screen);
  return DrawBitmapAligned(logo.pixels().data(), SizeOf(logo), placement);
}

// A position between two neighbouring pixels of the source, in 256ths.
struct Sample {
  static constexpr int kOne = 256;

  Sample(int index, int source_size, int target_size) {
    const int position = index * (source_size * kOne / target_size);
    first = position / kOne;
    second = std::min(first + 1, source_size - 1);
    fraction = position % kOne;
  }

  int Mix(int a, int b) const { return a * kOne + fraction * (b - a); }

  int first, second, fraction;
};

}  // namespace

gfx::IntRect DrawBitmapAligned(const void* pixels, PixelSize size, Placement placement) {
  return CopyToScreen(pixels, Place(size, placement, GetScreenSize()));
}

Result<gfx::IntRect> DrawImage(ByteSpan file, Placement placement, ImageFit fit) {
  if (!EngineGraphicsOutput()) return Status::kUnsupported;
  const gfx::Bitmap image = TRY(Decode(file));
  if (fit == ImageFit::kSwitchMode && !FitsInto(SizeOf(image), GetScreenSize())) SetNearestGraphicsMode(SizeOf(image));
  RecordBootGraphicsMode();

  if (fit == ImageFit::kLogoBox) return DrawInLogoBox(image, placement);
  if (!FitsInto(SizeOf(image), GetScreenSize())) return gfx::IntRect{};
  return DrawBitmapAligned(image.pixels().data(), SizeOf(image), placement);
}

std::optional<gfx::Bitmap> ScaleImage(const gfx::Bitmap& source, PixelSize size) {
  auto scaled = gfx::Bitmap::Create(size.width, size.height);
  if (!scaled) return std::nullopt;
  // Every row samples the same columns. The logo is scaled at every boot, so the loop stays free of calls.
  std::vector<Sample> columns;
  columns.reserve(size.width);
  for (int x = 0; x < size.width; ++x) columns.emplace_back(x, source.width(), size.width);
  constexpr auto kRed = [](gfx::Colour colour) { return int{gfx::RedOf(colour)}; };
  constexpr auto kGreen = [](gfx::Colour colour) { return int{gfx::GreenOf(colour)}; };
  constexpr auto kBlue = [](gfx::Colour colour) { return int{gfx::BlueOf(colour)}; };

  for (int y = 0; y < size.height; ++y) {
    const Sample row(y, source.height(), size.height);
    const auto upper = source.Row(row.first), lower = source.Row(row.second);
    const auto target = scaled->Row(y);
    for (int x = 0; x < size.width; ++x) {
      const Sample& column = columns[x];
      const auto blend = [&](auto channel) {
        return row.Mix(column.Mix(channel(upper[column.first]), channel(upper[column.second])),
                       column.Mix(channel(lower[column.first]), channel(lower[column.second]))) /
               (Sample::kOne * Sample::kOne);
      };
      target[x] = gfx::Argb(gfx::kOpaque, blend(kRed), blend(kGreen), blend(kBlue));
    }
  }
  return scaled;
}

Status DrawPostText(TextView text, Placement placement, uefi::BltPixel foreground, uefi::BltPixel background) {
  if (!uefi::System().con_out) return Status::kNotReady;
  if (!engine::LocateHiiProtocols() || GetScreenSize() == PixelSize{} || !State().quiet_boot) {
    return Status::kUnsupported;
  }
  if (text.empty()) return Status::kSuccess;

  const engine::StringBitmap line = TRY(engine::RenderStringToBitmap(text, foreground, background));
  DrawBitmapAligned(line.pixels.data(), {static_cast<int>(line.width), uefi::kGlyphHeight}, placement);
  return Status::kSuccess;
}

}  // namespace boot
