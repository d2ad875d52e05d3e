// The dashboard's grid, and the card in which each of its subjects stands.
#pragma once

#include "frontend/tree/page_items.h"

namespace frontend {

struct CardPlace {
  static constexpr int kGap = 8;
  static constexpr int kPadding = 14;

  constexpr CardPlace ToTheRight(int next_width) const { return {x + width + kGap, y, next_width, height}; }
  constexpr CardPlace Below(int next_height) const { return {x, y + height + kGap, width, next_height}; }
  constexpr int inner_width() const { return width - 2 * kPadding; }

  int x, y, width, height;
};

namespace grid {

inline constexpr CardPlace kInformation = {10, 88, 290, 120};
inline constexpr CardPlace kTemperature = kInformation.ToTheRight(228);
inline constexpr CardPlace kReadings = kTemperature.ToTheRight(175);

inline constexpr CardPlace kMemory = kInformation.Below(124);
inline constexpr CardPlace kMemoryProfile = kMemory.Below(88);
inline constexpr CardPlace kDrives = {kTemperature.x, kMemory.y, 411, 220};

inline constexpr CardPlace kFans = kMemoryProfile.Below(248);
inline constexpr CardPlace kFanCurve = kFans.ToTheRight(kDrives.width);

inline constexpr CardPlace kTuning = {727, kInformation.y, 287, 220};
inline constexpr CardPlace kBootPriority = kTuning.Below(303);
inline constexpr CardPlace kBootMenu = kBootPriority.Below(65);

}  // namespace grid

inline constexpr int kCardTextSize = 13;
inline constexpr int kCardContentTop = 34;
inline constexpr Layout kCardText = theme::kLabel + attr::TextSize(kCardTextSize);
inline constexpr Layout kCardFigure = theme::kTitle;

// The arrow keys go through a card's items and on to the next card; Tab goes there at once.
PageItemDesc Card(const CardPlace& place);
// With a heading, which leaves `room_at_right` free.
PageItemDesc Card(const CardPlace& place, gui::ImageRef icon, uefi::StringId title, int room_at_right = 0);

}  // namespace frontend
