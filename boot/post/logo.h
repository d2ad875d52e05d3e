// The logo screen of a quiet boot: the board's logo, other drivers' badges, and the line that tells how to enter setup.
#pragma once

#include "platform/base/bytes.h"
#include "platform/base/guid.h"
#include "platform/base/text.h"

namespace boot {

inline constexpr Guid kPostLogoFile = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;
inline constexpr Guid kSignOnLogoFile = "63819805-67BB-46EF-AA8D-1524A19A01E4"_guid;
inline constexpr Guid kLargeScreenPromptFile = "88EAB212-C64F-4DE0-B83C-0DBE614EEACC"_guid;

void ShowPostLogo();

// On a 4K screen the firmware's font is too small to read, and an image stands in for the prompt.
bool IsLargeScreen();
void ShowLargeScreenPrompt();

// Draw at the prompt's place, for whoever wants to cover it.
void DrawPromptLine(TextView text);
void DrawPromptImage(ByteSpan file);

}  // namespace boot
