// Gives keys their meaning, for the POST screen, the text popups and graphical setup alike.
#pragma once

#include "platform/base/key_action.h"
#include "platform/uefi/key_code.h"

namespace engine {

inline constexpr uint32_t kEitherShift = uefi::kLeftShiftPressed | uefi::kRightShiftPressed;
inline constexpr uint32_t kEitherControl = uefi::kLeftControlPressed | uefi::kRightControlPressed;
inline constexpr uint32_t kEitherAlt = uefi::kLeftAltPressed | uefi::kRightAltPressed;
inline constexpr uint32_t kEitherLogo = uefi::kLeftLogoPressed | uefi::kRightLogoPressed;

// Whether a key's modifiers are the wanted ones. Wanting both the left and the right of a pair accepts either.
bool MatchShiftState(uint32_t actual, uint32_t wanted);

bool MatchKey(const uefi::KeyRecord& record, uefi::InputKey key, uint32_t shift_state = 0);

// The default of kHookKeyMap.
KeyAction LookUpKeyAction(const uefi::KeyRecord& record);

}  // namespace engine
