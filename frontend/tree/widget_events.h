// The one receiver of what widgets report. The node's item comes first; what it has no use for gets the common answer.
#pragma once

#include "frontend/tree/ui_node.h"

namespace frontend {

// Ticks reach only the page on show. A key that climbs to the root of a page unused, Escape included, goes to the hot
// keys; within a modal loop only the screen capture does.
void OnWidgetEvent(UiNode& node, const gui::WidgetReport& report);

}  // namespace frontend
