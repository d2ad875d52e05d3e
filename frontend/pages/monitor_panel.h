// The hardware monitor that stands beside the advanced mode's pages: the processor's clocks, temperature and voltage,
// the memory, and the supply rails. One reading is taken at a time, and the panel shows them once all are new.
#pragma once

#include "frontend/tree/page_items.h"

namespace frontend {

// 178 x 560 at the given place, below the panel's title.
PageItemDesc HardwareMonitorPanel(int x, int y);

// Takes the next reading. The panel runs it by its own timer while it is on show.
void RefreshMonitorPanelStep();

}  // namespace frontend
