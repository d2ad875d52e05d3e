// The dashboard's list of boot options, which the user puts in order by dragging them, or with '+' and '-'.
#pragma once

#include "frontend/tree/page_items.h"

namespace frontend {

// "Switch all" lets it take the place of `card_above` too.
PageItemDesc BootPriorityCard(Weak<UiNode>& card_above);

// Lists the cached boot order, dropping one that was not saved.
void BuildEasyBootList();

// Puts the user's order into the variable cache, once: a later change made elsewhere is not overwritten.
void SaveEasyBootOrder();

}  // namespace frontend
