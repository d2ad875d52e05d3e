// Fetches the firmware archive, unpacks it, and leaves the user a copy of what is about to be flashed.
#pragma once

#include "update/net/http_session.h"

namespace update {

// The unpacked file, or with `unzip` false the archive itself. With `copy_to_usb` the session notes the name of the
// copy; nothing is written yet, since nobody has vouched for the file.
Result<Bytes> DownloadFile(HttpSession& session, std::string_view host, std::string_view path, bool unzip,
                           bool copy_to_usb);

// Writes the copy of the last download to every USB volume, for the file that the flash driver has accepted. A copy
// that cannot be made is no failure.
void CopyDownloadToUsb(const HttpSession& session, ByteSpan file);

}  // namespace update
