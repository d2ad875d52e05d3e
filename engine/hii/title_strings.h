// The title and the version line of setup, whose placeholders are filled at run time.
#pragma once

#include <string_view>

namespace engine {

// With the platform's version, or else the built-in one. False when the string is missing.
bool FormatVersionString(std::string_view language);

// Both lines, in every language. Running it again changes nothing.
void FormatTitleStrings();

}  // namespace engine
