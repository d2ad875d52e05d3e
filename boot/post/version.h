// The firmware's version as the version line of the driver's strings shows it.
#pragma once

#include <optional>

#include "platform/base/text.h"

namespace boot {

// Fills the placeholders for major, minor, build and year from the platform's version record, if it has a sound one.
std::optional<Text> FormatVersionText(TextView format);

// Fills the version line in every language, from the record or else with the built-in version.
void UpdateVersionStrings();

}  // namespace boot
