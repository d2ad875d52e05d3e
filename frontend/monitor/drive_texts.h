// The drive on each of the board's connectors, as a line for the dashboard.
#pragma once

#include "platform/base/text.h"

namespace frontend {

// Six SATA connectors and the M.2 socket.
inline constexpr size_t kSataPortCount = 7;

void BuildDriveTexts();

// As BuildDriveTexts() found it; with colour escapes.
TextView GetSataPortText(size_t port);

}  // namespace frontend
