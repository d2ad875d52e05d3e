// The small card over the bottom bar of either mode that points the user to the answers on the FAQ pages. It stands
// over its page while the pointer rests on the FAQ button of the bar, or once the button was chosen until the pointer
// or the focus leaves it.
#pragma once

#include "frontend/tree/page_items.h"

namespace frontend {

// What the card holds: 300 x 100.
PageItemDesc FaqCardContent();

bool IsFaqCardOpen();
// Raises the card over its page, or puts it away.
void SetFaqCardOpen(Weak<UiNode>& card, bool open);

}  // namespace frontend
