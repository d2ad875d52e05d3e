// The look that the pages for picking a file on a volume share: the flash utility's and the settings profiles'. A
// user who knows one finds the same header, lists and help on the other.
#pragma once

#include <initializer_list>

#include "frontend/theme.h"
#include "frontend/tree/page_items.h"

namespace frontend::file_page {

inline constexpr int kHelpTitleSize = 15;
inline constexpr int kExitTextSize = 16;

inline constexpr Layout kScreen = theme::kScreen + theme::kTabBetweenAreas;
inline constexpr Layout kSectionTitle = theme::kHeading + attr::TextSize(theme::kTitleSize);
inline constexpr Layout kColumnTitle = theme::kLabel + attr::TextColour(theme::kSoftText);
inline constexpr Layout kInfoLine = theme::kLabel + attr::TextColour(theme::kSoftText);
inline constexpr Layout kHelpTitle = theme::kLabel + attr::TextSize(kHelpTitleSize);
inline constexpr Layout kFileList = theme::kPickList + attr::FitRows(false);
inline constexpr Layout kExitButton = theme::kDialogButton + attr::TextSize(kExitTextSize);

// A card that groups rows of the page, such as the file's information or the help.
inline PageItemDesc Frame(int x, int y, int width, int height, std::initializer_list<PageItemDesc> items) {
  return Panel(theme::kCard).At(x, y, width, height).Holding(items);
}

}  // namespace frontend::file_page
