/*
 * Actions of the boot flow, sharing one signature and ignoring the entry they are given. The
 * requests just change the shared state, which RunBootFlow examines afterwards, while the other
 * two act at once by launching an option or drawing a picture.
 */
#include "boot/flow/flow_handlers.h"

#include "boot/options/launch.h"
#include "boot/passwords/password_record.h"
#include "boot/post/images.h"
#include "codec/bmp.h"
#include "platform/uefi/platform_boot.h"
#include "platform/uefi/protocols.h"

namespace boot {
namespace {

// The image comes without a size, so that in its header has to be believed.
void DrawPlatformBmp(const uint8_t* file, Placement placement) {
  constexpr size_t kSizeOffset = 2;
  // Checks the two signature bytes before anything further is read.
  if (!file || !codec::IsBmp(BytesAt(file, kSizeOffset))) return;
  const auto size = *ReadAt<uint32_t>(BytesAt(file + kSizeOffset, sizeof(uint32_t)), 0);
  if (const auto image = codec::DecodeBmp(BytesAt(file, size))) {
    DrawBitmapAligned(image->pixels().data(), {image->width(), image->height()}, placement);
  }
}

}  // namespace

Status RequestBootMenu(const BootFlowEntry&) {
  const InstalledPasswords passwords = GetInstalledPasswords();
  // Without a user password the menu opens. With a user password alone it is refused; with both,
  // it opens unless access is restricted. A refusal still returns kSuccess.
  if (!passwords.user || (passwords.administrator && State().post_access_level != AccessLevel::kRestricted)) {
    // Set ahead of the request, because EnterSetup keeps this phase and so tells the menu from
    // full setup.
    State().post_status = PostPhase::kBootMenu;
    State().enter_setup = true;
  }
  return Status::kSuccess;
}

Status RequestPassThroughBoot(const BootFlowEntry&) {
  State().boot_flow = BootFlow::kPassThrough;
  return Status::kSuccess;
}

Status BootHotKeyOption(const BootFlowEntry&) {
  const std::optional<uint16_t> number = State().hot_key_option_number;
  return number ? LaunchBootOptionByNumber(*number) : Status::kNotFound;
}

Status ShowPlatformBootImage(const BootFlowEntry&) {
  auto* platform = uefi::LocateProtocol<uefi::PlatformBootImageProtocol>();
  if (!platform) return Status::kNotFound;
  size_t x = 0, y = 0;
  const uint8_t* file = nullptr;
  TRY(platform->GetImage(platform, &x, &y, &file));
  DrawPlatformBmp(file, {ScreenAlignment::kCustom, static_cast<int64_t>(x), static_cast<int64_t>(y)});
  // Reached even when the picture could not be drawn, but not when GetImage failed.
  return platform->Complete(platform);
}

}  // namespace boot
