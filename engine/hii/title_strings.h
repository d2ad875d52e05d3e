// The title and the version line of setup, whose placeholders are filled at run time.
#pragma once

namespace engine {

// In every language. Running it again changes nothing.
void FormatTitleStrings();

}  // namespace engine
