// Fetches the firmware archive, unpacks it, and leaves the user a copy of what is about to be flashed.
#pragma once

#include "update/net/http_session.h"

namespace update {

// The unpacked file, or with `unzip` false the archive itself. A copy that cannot be made is no failure.
Result<Bytes> DownloadFile(HttpSession& session, std::string_view host, std::string_view path, bool unzip,
                           bool copy_to_usb);

}  // namespace update
