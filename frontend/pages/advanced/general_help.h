// The table of setup's keys that F1 shows in the advanced mode.
#pragma once

namespace frontend {

void OnHelpKey();

}  // namespace frontend
