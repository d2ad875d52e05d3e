// The small hints that buttons show while the pointer rests on them.
#pragma once

#include "frontend/tree/ui_node.h"
#include "platform/uefi/hii.h"

namespace frontend {

enum class TooltipPlace : uint8_t {
  kBelowPointer,        // Moved in from the right edge when it would leave the screen.
  kBelowPointerIfRoom,  // Not shown then.
  kLeftOfButton,        // A wide one, for several sentences.
};

void ShowTooltip(const UiNode& button, uefi::StringId text, TooltipPlace place);
void HideTooltip();

}  // namespace frontend
