// The small card over the bottom bar of either mode that points the user to the answers on the FAQ pages. The FAQ
// button of the bar opens and closes it.
#pragma once

#include "frontend/tree/page_items.h"

namespace frontend {

// What the card holds: 300 x 100.
PageItemDesc FaqCardContent();

bool IsFaqCardOpen();
// Opens the card over its page, or closes it.
void ToggleFaqCard(Weak<UiNode>& card);

}  // namespace frontend
