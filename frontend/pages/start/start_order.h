// The order of the start page's buttons, which "FPLayoutOrder" keeps across boots as the rows of the page's table. An
// operating system can write that variable, so a stored order counts only if it names each button once.
#pragma once

#include "gui/widgets/value.h"
#include "platform/base/bytes.h"

namespace frontend {

// The buttons are rows 5 to 9 of the table.
inline constexpr uint16_t kFirstStartButton = 5;
inline constexpr uint16_t kStartButtonCount = 5;

// The table's order when `stored` is not a permutation of the buttons' rows.
gui::ItemOrder ParseStartOrder(ByteSpan stored);

// Read from the variable on first use in a run of setup.
gui::ItemOrder& StartOrder();
// With the other settings; nothing when the start page was not built in this run.
void SaveStartOrder();

}  // namespace frontend
