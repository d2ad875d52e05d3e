// The look that the pages share. It adds to the toolkit's theme, whose colours and widget layouts (theme::kAccent,
// theme::kDialogButton, theme::kDropDown and so on) are reached through the same name.
#pragma once

#include "gui/containers/page_container.h"
#include "gui/widgets/theme.h"

namespace frontend {

namespace attr = gui::attr;
using gui::Align;
using gui::Box;
using gui::Layout;
using gui::Size;

namespace theme {

using namespace gui::theme;

// From back to front: kBackdrop, kSurface, kBand, kRaised.
inline constexpr gfx::Colour kSurface = 0xFF1F2021;
inline constexpr gfx::Colour kHairline = 0xFF353637;
inline constexpr gfx::Colour kMutedText = 0xFF9FA0A0;
inline constexpr gfx::Colour kWarning = 0xFFFFB547;
inline constexpr gfx::Colour kDimming = 0xA0000000;

inline constexpr int kSmallSize = 12;
inline constexpr int kPageMargin = 22;
inline constexpr int kGap = 12;
inline constexpr int kButtonHeight = 35;
inline constexpr int kFieldHeight = 30;
inline constexpr int kIconSize = 18;

// Containers.
inline constexpr Layout kPlain;
inline constexpr Layout kScreen = Box(0, 0, 1024, 768) + attr::Background(kBackdrop);
inline constexpr Layout kDimmedScreen = Box(0, 0, 1024, 768) + attr::Background(kDimming);
// For a page or a panel made of several areas: Tab goes from one to the next, and the arrow keys stay within each.
inline constexpr Layout kTabBetweenAreas = attr::Navigation(gui::NavigationMode::kTabWithin);
// A quiet box around things that belong together.
inline constexpr Layout kCard = attr::Fill(true) + attr::Border(true) + attr::FrameInset(1) + attr::CornerRadius(6) +
                                attr::FillColour(kSurface) + attr::BorderColour(kHairline);
// The same, standing out over a page.
inline constexpr Layout kPopup = kCard + attr::FillColour(kBand) + attr::BorderColour(kFaintLine);
inline constexpr Layout kRule = attr::Height(1) + attr::TextColour(kHairline);

// Text, beside kLabel and kTitle. A single line shrinks until it fits; a paragraph wraps and takes its own height.
inline constexpr Layout kHeading = kLabel + attr::TextColour(kAccent);
inline constexpr Layout kCaption = kLabel + attr::TextSize(kSmallSize) + attr::TextColour(kMutedText);
inline constexpr Layout kParagraph = kBody + attr::TextColour(kSoftText) + attr::FitHeight(true);

// A list to pick from, in a dialog or a popup.
inline constexpr Layout kPickList = kOptionList + attr::RowHeight(24) + attr::HighlightNeedsFocus(true);

// A button of the bars at the top and the bottom of a page, as wide as its text. Icon() gives it a picture.
inline constexpr Layout kBarButton = attr::Height(26) + attr::FitFace(true) + attr::MarginX(8) + attr::TextSize(13) +
                                     attr::TextColour(kSoftText) + attr::TextColour.WhileActive(kAccent) +
                                     attr::TextColour.Disabled(kDisabled) + kRowHighlight;

constexpr Layout Icon(gui::ImageRef normal, gui::ImageRef active) {
  return attr::IconPlace(gui::IconPlacement::kLeft) + attr::IconSize(kIconSize) + attr::LabelX(2) + attr::Icon(normal) +
         attr::Icon.WhileActive(active);
}

}  // namespace theme
}  // namespace frontend
