// The keys that act while the POST screen is up. They only leave a request in the boot state; the boot flow carries it
// out.
#pragma once

#include <span>

#include "boot/flow/flow_table.h"
#include "platform/uefi/key_code.h"

namespace boot {

// Claims a key for the board by returning the handler that the boot flow is to run.
using KeyChecker = BootFlowHandler (*)(const uefi::KeyRecord& key);

// The list must outlive POST. A board without keys of its own does not call this.
void SetKeyCheckerList(std::span<const KeyChecker> checkers);

// Polls twice a second, beginning at once, until the boot flow takes over.
void StartHotKeyPollTimer();
void StopHotKeyPollTimer();

// Each runs every handler of the hot-key hook once.
void RaiseHotKeyPoll();
void EFIAPI OnHotKeyTimer(uefi::EventHandle timer, void* context);

// Reads no key while an earlier request is pending, so that keys typed ahead reach setup.
void PollPostHotKeys(uefi::EventHandle timer, void* context);

}  // namespace boot
