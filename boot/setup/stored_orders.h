// Between the cached form of the three orders, where a placeholder stands for whatever is disabled, and the stored
// form, which names everything and marks the disabled.
#pragma once

#include "boot/options/option_lists.h"
#include "platform/base/guid.h"

namespace boot {

inline constexpr Guid kOrderChangedEvent = "1B6BC809-C986-4937-934F-1EA58622FE50"_guid;

// These two also write each option's active bit.
Status SaveBootOrder();
Status SaveDriverOrder();

// Follows the stored "BootOrder", so that is saved first.
Status SaveLegacyDevOrder();

// Both keep the cached order at one entry for each option or device, whatever the defaults name.
void ApplyDefaultOptionOrder(Bytes& cached, ByteSpan defaults, OptionList& list);
void ApplyDefaultLegacyDevOrder(Bytes& cached, ByteSpan defaults);

}  // namespace boot
