// The page that finds settings by a word of their prompt and shows them as rows that change in place. It opens over
// either mode, and goes back to where it was opened from.
#pragma once

namespace frontend {

// F9 and the search buttons. Does nothing unless a mode's page is on show.
void OpenSearch();

}  // namespace frontend
