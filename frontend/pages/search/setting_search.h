// Finding the settings of the board's forms by a word of their English prompt, whatever the language of setup.
#pragma once

#include <vector>

#include "frontend/controls/control_ref.h"
#include "platform/base/text.h"

namespace frontend {

// The edit box takes no more; a longer query is cut to this.
inline constexpr uint16_t kLongestQuery = 31;

// Two characters at least, or a single digit.
bool IsSearchableQuery(TextView query);

// The one-ofs, checkboxes, numbers and texts whose English prompt holds the query, without regard to the case of the
// letters a to z; in the order of the pages and their controls. Forms that show no settings of their own are left out.
std::vector<ControlKey> FindSettings(TextView query);

}  // namespace frontend
