// How containers find the item that an arrow key leads to.
#pragma once

#include <cstdint>

#include "gui/render/view.h"

namespace gui {

enum class Heading : uint8_t { kBackward, kForward };

// The first (or last) view under `host` that can take the focus.
CView* FindFirstFocusable(const CView& host, Heading heading);

// The next one from the linked view of `container` on, or FindFirstFocusable() while it has none.
CView* FindNeighbour(const CView& container, const CView& host, Heading heading);

// The same, going round at the end.
CView* FindNeighbourWrapping(const CView& container, const CView& host, Heading heading);

// Gives `view` the focus, if there is a view.
bool FocusIfFound(CView* view);

// Puts `view` and its siblings back in the order of their parent's layout, and passes kLayoutChanged on. Returns
// whether there is such a layout.
bool RestoreSiblingOrder(CView& view);

}  // namespace gui
