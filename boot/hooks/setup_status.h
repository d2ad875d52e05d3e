// The driver-entry and hot-key hooks through which the platform's drivers take part in POST.
#pragma once

#include "platform/uefi/platform_hooks.h"

namespace boot {

// Also looks up the board's policy, once. The protocol stays installed for the rest of the boot.
Status InstallSetupStatusProtocol();

// Null on a board without one.
const uefi::BoardPolicyRecord* BoardPolicy();

void NotifyHotKeyPlatform(uefi::EventHandle timer, void* context);

}  // namespace boot
