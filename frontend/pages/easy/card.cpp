/*
 * Builds the panel of a dashboard card and, in the second form, adds an icon and a title to what
 * the first form returns.
 */
#include "frontend/pages/easy/card.h"

namespace frontend {
namespace {

constexpr Layout kCardPanel = theme::kCard + attr::Navigation(gui::NavigationMode::kLeaveAtEnds);
constexpr Layout kCardTitle = theme::kHeading + attr::Y(8) + attr::Height(22);
constexpr int kTitleX = CardPlace::kPadding + theme::kIconSize + 8;

}  // namespace

PageItemDesc Card(const CardPlace& place) { return Panel(kCardPanel).At(place.x, place.y, place.width, place.height); }

PageItemDesc Card(const CardPlace& place, gui::ImageRef icon, uefi::StringId title, int room_at_right) {
  // A card 287 wide with 92 kept free leaves 287 - 14 - 92 = 181 pixels, less kTitleX, so the
  // title ends before the caller's button.
  const int title_width = place.width - kTitleX - CardPlace::kPadding - room_at_right;
  return Card(place).Holding({
      Picture(icon).At(CardPlace::kPadding, 10, theme::kIconSize, theme::kIconSize),
      Label(title, kCardTitle).With(attr::X(kTitleX)).With(attr::Width(title_width)),
  });
}

}  // namespace frontend
