// What the full-screen pages have in common: the band at the top with the logo and the clock, the bar at the bottom,
// and the buttons that both modes offer.
#pragma once

#include "frontend/tree/page_items.h"

namespace frontend {

// A page has the room between these two to itself.
inline constexpr int kContentTop = 81;
inline constexpr int kContentBottom = 700;

// The buttons of both have theme::kBarButton. Each is one area for the Tab key.
PageItemDesc TopBar(TextSource page_title, std::initializer_list<PageItemDesc> buttons);
PageItemDesc BottomBar(std::initializer_list<PageItemDesc> buttons);

PageItemDesc LanguageButton();
PageItemDesc SearchButton();
PageItemDesc LightingButton();

// The card goes last into the page's root; its button shows and hides it.
PageItemDesc FaqCard(Weak<UiNode>& card);
PageItemDesc FaqButton(Weak<UiNode>& card);

// Where a popup goes that hangs from this button, in pixels of the screen.
gui::Position PlaceBelow(const UiNode& button);

}  // namespace frontend
