// What the POST screen, the boot flow and setup share for the length of one boot.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/uefi/event.h"
#include "platform/uefi/post_screen_service.h"

namespace boot {

using uefi::PostPhase;

// What this boot is for. Other drivers ask for a flow through the variable "BootFlow", so the values are fixed.
enum class BootFlow : uint32_t {
  kNormal = 0,
  kHoldInSetup = 1,  // Never boots.
  kFirstBoot = 2,
  kOsRequestedSetup = 4,
  kRetryForever = 5,
  kBootMenu = 6,
  kPassThrough = 7,  // Goes only as far as the first launch, which the platform carries out.
  kSetupRequested = 9,
  kHotKeyOption = 0xA,
  kPlatformImage = 0xB,
  kBoardKey = 0x1005,
  kFlashUtility = 0xA001,
  kFlashUtilityAlias = 0xA002,
};

enum class AccessLevel : uint32_t {
  kNone = 0,        // Nobody has logged in.
  kRestricted = 1,  // The user password was given while an administrator password is installed.
  kFull = 2,
};

struct BootState {
  PostPhase post_status = PostPhase::kLoaded;
  AccessLevel post_access_level = AccessLevel::kNone;
  bool quiet_boot = false;  // The logo is on the screen, or is about to be.
  bool post_messages_enabled = true;
  bool setup_active = false;
  bool booting_barred = false;  // The boot flow holds the machine in setup.
  // While set, the boot options marked hidden have no name, and the lists of setup and the boot menus pass over them.
  bool hide_hidden_options = false;

  // Set by the hot-key poll, which may run in a timer notification.
  bool enter_setup = false;
  BootFlow boot_flow = BootFlow::kNormal;
  std::optional<uint16_t> hot_key_option_number;

  // The page that the boot flow wants setup to open on; 0 for no wish.
  uint32_t first_page_index = 0;

  // For a timer of the board that must not outlive POST; see CancelAuxTimer.
  uefi::Event aux_timer;
};

BootState& State();

}  // namespace boot
