#include "boot/post/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "boot/passwords/password_record.h"
#include "boot/state.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/edid.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/variable.h"

namespace boot {
namespace {

using uefi::BltOperation;
using uefi::GraphicsOutputProtocol;

constexpr PixelSize kDefaultSize{1024, 768};

// The mode in which the logo was drawn, which the operating system is handed.
struct BootGraphics {
  PixelSize size{};
};
PixelSize& BootGraphicsSize() { return StateOf<Lifetime::kBoot, BootGraphics>().size; }

struct GraphicsMode {
  uint32_t number;
  PixelSize size;
};

uefi::Handle LocateGraphicsOutput() {
  for (uefi::Handle handle : uefi::LocateHandles<GraphicsOutputProtocol>()) {
    if (uefi::HandleProtocol<uefi::DevicePathProtocol>(handle)) return handle;
  }
  return nullptr;
}

PixelSize SizeOf(const uefi::GraphicsModeInfo& info) {
  return {static_cast<int>(info.horizontal_resolution), static_cast<int>(info.vertical_resolution)};
}

gfx::IntRect ScreenBounds() {
  const PixelSize size = GetScreenSize();
  return gfx::IntRect::FromSize(size.width, size.height);
}

// The last mode comes first, since it is the one to take among equals.
std::vector<GraphicsMode> ListModes(GraphicsOutputProtocol& graphics) {
  std::vector<GraphicsMode> modes;
  for (uint32_t number = graphics.mode->max_mode; number-- > 0;) {
    size_t info_size = 0;
    uefi::PoolPtr<uefi::GraphicsModeInfo> info;
    const Status status = graphics.QueryMode(&graphics, number, &info_size, uefi::Out(info));
    if (IsOk(status)) modes.push_back({number, SizeOf(*info)});
  }
  return modes;
}

// The size in the first detailed timing, when the monitor says that it prefers that one.
std::optional<PixelSize> PreferredSize(const uefi::EdidDiscoveredProtocol& monitor) {
  constexpr size_t kBlockSize = 128, kFeatures = 24, kWidthLow = 56, kWidthHigh = 58, kHeightLow = 59, kHeightHigh = 61;
  constexpr uint8_t kHasPreferredTiming = 0x02;
  const uint8_t* edid = monitor.edid;
  if (monitor.size < kBlockSize || !edid || !(edid[kFeatures] & kHasPreferredTiming)) return std::nullopt;

  const PixelSize size{edid[kWidthHigh] >> 4 << 8 | edid[kWidthLow], edid[kHeightHigh] >> 4 << 8 | edid[kHeightLow]};
  return size.width > 0 && size.height > 0 ? std::optional(size) : std::nullopt;
}

std::optional<uint32_t> ChooseMode(const std::vector<GraphicsMode>& modes, std::optional<PixelSize> preferred) {
  const auto same_shape = [&](PixelSize size) {
    return preferred->width * size.height == preferred->height * size.width;
  };
  auto mode = modes.end();
  if (preferred) mode = std::ranges::find(modes, *preferred, &GraphicsMode::size);
  if (preferred && mode == modes.end()) mode = std::ranges::find_if(modes, same_shape, &GraphicsMode::size);
  if (mode == modes.end()) mode = std::ranges::find(modes, kDefaultSize, &GraphicsMode::size);
  return mode != modes.end() ? std::optional(mode->number) : std::nullopt;
}

void Fill(gfx::IntRect area, uefi::BltPixel color) {
  area = area.Intersection(ScreenBounds());
  if (area.empty()) return;
  GraphicsOutputProtocol* graphics = EngineGraphicsOutput();
  Discard(graphics->Blt(graphics, &color, BltOperation::kVideoFill, 0, 0, area.left, area.top, area.width(),
                        area.height(), 0));
}

}  // namespace

// Looked up afresh each time, because a driver that is reconnected leaves a remembered interface dangling.
GraphicsOutputProtocol* EngineGraphicsOutput() {
  const uefi::Handle handle = LocateGraphicsOutput();
  return handle ? uefi::HandleProtocol<GraphicsOutputProtocol>(handle) : nullptr;
}

PixelSize GetScreenSize() {
  const GraphicsOutputProtocol* graphics = EngineGraphicsOutput();
  return graphics && graphics->mode->info ? SizeOf(*graphics->mode->info) : PixelSize{};
}

void SetNearestGraphicsMode(PixelSize wanted) {
  GraphicsOutputProtocol* graphics = EngineGraphicsOutput();
  if (!graphics) return;
  const std::vector<GraphicsMode> modes = ListModes(*graphics);
  const auto nearest = std::ranges::min_element(modes, {}, [&](const GraphicsMode& mode) {
    return std::abs(mode.size.width - wanted.width) + std::abs(mode.size.height - wanted.height);
  });
  if (nearest != modes.end()) Discard(graphics->SetMode(graphics, nearest->number));
}

void SetGraphicsModeFromEdid() {
  GraphicsOutputProtocol* graphics = EngineGraphicsOutput();
  if (!graphics) return;
  const auto* monitor = uefi::HandleProtocol<uefi::EdidDiscoveredProtocol>(LocateGraphicsOutput());
  if (monitor && !IsQuietLogoConfigured()) return ClearGraphicsScreen();

  if (const auto mode = ChooseMode(ListModes(*graphics), monitor ? PreferredSize(*monitor) : std::nullopt)) {
    Discard(graphics->SetMode(graphics, *mode));
    ClearGraphicsScreen();
  }
}

void RecordBootGraphicsMode() { BootGraphicsSize() = GetScreenSize(); }

void RestoreBootGraphicsMode() {
  const PixelSize recorded = BootGraphicsSize();
  if (recorded != PixelSize{} && recorded != GetScreenSize()) {
    SetNearestGraphicsMode(recorded);
  }
}

bool IsQuietLogoConfigured() {
  const auto record = uefi::GetVariableAs<SetupPasswordRecord>(kPasswordVariableName, kPasswordVariableGuid);
  return record && record->post_screen == PostScreenStyle::kScaledLogo;
}

void ClearGraphicsScreen() { Fill(ScreenBounds(), {}); }

void FillScreenArea(gfx::IntRect area, uefi::BltPixel color) {
  if (State().quiet_boot) Fill(area, color);
}

std::optional<gfx::Bitmap> CaptureScreenArea(gfx::IntRect area) {
  GraphicsOutputProtocol* graphics = EngineGraphicsOutput();
  auto bitmap = gfx::Bitmap::Create(area.width(), area.height());
  if (!graphics || !bitmap) return std::nullopt;
  auto* pixels = reinterpret_cast<uefi::BltPixel*>(bitmap->pixels().data());
  const Status status = graphics->Blt(graphics, pixels, BltOperation::kVideoToBuffer, area.left, area.top, 0, 0,
                                      area.width(), area.height(), 0);
  return IsOk(status) ? std::move(bitmap) : std::nullopt;
}

std::optional<gfx::Bitmap> CaptureScreen() { return CaptureScreenArea(ScreenBounds()); }

std::optional<gfx::Bitmap> SaveGraphicsScreen() { return State().quiet_boot ? CaptureScreen() : std::nullopt; }

void RestoreGraphicsScreen(const std::optional<gfx::Bitmap>& saved) {
  if (saved) CopyToScreen(saved->pixels().data(), saved->bounds());
}

gfx::IntRect CopyToScreen(const void* pixels, gfx::IntRect area) {
  const gfx::IntRect visible = area.Intersection(ScreenBounds());
  if (visible.empty()) return {};
  GraphicsOutputProtocol* graphics = EngineGraphicsOutput();
  Discard(graphics->Blt(graphics, static_cast<uefi::BltPixel*>(const_cast<void*>(pixels)), BltOperation::kBufferToVideo,
                        visible.left - area.left, visible.top - area.top, visible.left, visible.top, visible.width(),
                        visible.height(), area.width() * sizeof(uefi::BltPixel)));
  return visible;
}

}  // namespace boot
