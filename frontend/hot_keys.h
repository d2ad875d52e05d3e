// The function keys of setup. Each handler decides for itself on which pages it acts.
#pragma once

#include "platform/uefi/key_code.h"

namespace frontend {

// For a key that no widget used. A key with a modifier or a character is no hot key.
void HandleFrontEndHotKey(const uefi::KeyRecord& key);

// The one hot key that also works inside dialogs.
bool IsScreenCaptureKey(const uefi::KeyRecord& key);

}  // namespace frontend
