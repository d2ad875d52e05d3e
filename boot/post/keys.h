// Reads the keyboard for the POST screen and the text popups.
#pragma once

#include "platform/base/result.h"
#include "platform/uefi/key_code.h"

namespace boot {

// The board's keyboard service on the console-input handle.
Result<uefi::KeyCodeProtocol*> LocateKeyboard();

// The first key that waits, dropping those queued behind it; kNotReady when there is none.
Result<uefi::KeyRecord> ReadFirstKey(uefi::KeyCodeProtocol& keyboard);

// ReadFirstKey after waiting up to 50 ms for a key.
Result<uefi::KeyRecord> ReadKeyTimed();

// The next key, however long it takes. None is dropped, so that a password can be typed at any speed.
uefi::KeyRecord WaitForKey();

// Drops the keys typed so far; with `extended_verification` the keyboard is also checked through.
void ResetConsoleInput(bool extended_verification = false);

}  // namespace boot
