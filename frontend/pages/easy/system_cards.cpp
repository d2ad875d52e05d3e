/*
 * Describes the cards about the board, the memory and the drives. Their values are fetched while
 * the page is being described and then kept, in contrast to the sensor cards, which read again on
 * a timer. Line() places each row across the inner width of its card, and the cards differ in
 * where the rows' texts come from.
 */
#include "frontend/pages/easy/system_cards.h"

#include "engine/hii/strings.h"
#include "frontend/entry_state.h"
#include "frontend/monitor/board_info.h"
#include "frontend/monitor/drive_texts.h"
#include "frontend/pages/easy/card.h"
#include "platform/uefi/board_setup.h"
#include "strings/easy.h"

namespace frontend {
namespace {

constexpr size_t kSataModeOffset = uefi::board_setup::setup_byte::kSataMode;
constexpr uint8_t kRaidMode = 1;  // The drives then belong to the controller, and cannot be told apart.

constexpr Layout kDetail = kCardText + attr::TextColour(theme::kSoftText);

// A missing value gives the "not available" text, so the row is still there.
Text InfoText(BoardInfoItem item) {
  std::optional<BoardInfo> info = GetBoardInfoText(item);
  return info ? std::move(info->text) : Text(kNotAvailable);
}

// The value is fetched once, when the source is made, but the label is looked up each time the
// text is asked for. A change of language therefore reaches the label and not the value.
TextSource LabelledInfo(uefi::StringId label, BoardInfoItem item) {
  return [label, value = InfoText(item)] { return engine::EngineString(label) + value; };
}

// `card` supplies the width alone; `y` counts from the card's own top.
PageItemDesc Line(const CardPlace& card, int y, int height, TextSource text, LayoutRef style) {
  return Label(std::move(text), style).At(CardPlace::kPadding, y, card.inner_width(), height);
}

}  // namespace

PageItemDesc InformationCard() {
  constexpr CardPlace kPlace = grid::kInformation;
  return Card(kPlace, art::kCardInformation, str::kInformation)
      .Holding({
          Line(kPlace, 31, 18, InfoText(BoardInfoItem::kModelAndVersion), kCardText),
          Line(kPlace, 48, 32, InfoText(BoardInfoItem::kProcessorName), kCardText),
          Line(kPlace, 79, 18, LabelledInfo(str::kSpeedLabel, BoardInfoItem::kProcessorClock), kDetail),
          Line(kPlace, 96, 18, LabelledInfo(str::kMemoryLabel, BoardInfoItem::kMemorySizeAndClock), kDetail),
      });
}

PageItemDesc MemoryCard() {
  constexpr int kPitch = 20;
  PageItemDesc card = Card(grid::kMemory, art::kCardMemory, str::kDramStatus);
  for (int slot = 0; slot < int{kDimmCount}; ++slot) {
    // Slot 1 stands at 34 + 20 = 54. The card is 124 high, so four rows fit, the last ending at
    // 114.
    card.Holding({Line(grid::kMemory, kCardContentTop + slot * kPitch, kPitch, GetDimmText(slot), kCardText)});
  }
  return card;
}

PageItemDesc DrivesCard() {
  constexpr CardPlace kPlace = grid::kDrives;
  constexpr int kPitch = 25;
  PageItemDesc card = Card(kPlace, art::kCardDrives, str::kSataInformation);
  // In this mode the card keeps its heading and has no rows. The byte is read when the page is
  // described, so a later change of mode does not alter a page already built.
  if (CachedSetupByte(kSataModeOffset) == kRaidMode) return card;

  for (int port = 0; port < int{kSataPortCount}; ++port) {
    // Port 1 has its dividing line at 34 + 25 = 59 and its text from 60 to 84. Port 0 has no line,
    // as the heading is above it.
    const int y = kCardContentTop + port * kPitch;
    card.Holding({
        Fill(theme::kBand).At(CardPlace::kPadding, y, kPlace.inner_width(), 1).OnlyIf(port > 0),
        Line(kPlace, y + 1, kPitch - 1, Text(GetSataPortText(port)), kCardText),
    });
  }
  return card;
}

}  // namespace frontend
