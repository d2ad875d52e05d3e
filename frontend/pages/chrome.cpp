#include "frontend/pages/chrome.h"

#include "art/images.h"
#include "frontend/dialogs/date_time_dialog.h"
#include "frontend/entry_state.h"
#include "frontend/pages/faq_card.h"
#include "frontend/pages/list_popups.h"
#include "frontend/pages/search/search_page.h"
#include "frontend/tree/navigation.h"
#include "gui/widgets/clock.h"
#include "strings/advanced.h"
#include "strings/monitor.h"

namespace frontend {
namespace {

constexpr int kTopBarHeight = 75;
constexpr int kBottomBarY = 708;
constexpr int kBottomBarHeight = 29;

// One area of the page with its buttons and the clock: Tab goes on from the clock to the page's next area.
constexpr Layout kTopBar = Box(0, 0, 1024, kTopBarHeight) + attr::Background(theme::kBand) +
                           attr::Navigation(gui::NavigationMode::kPassThrough);
// The maker's logo stands at the left of the band with the page's title beside it; a board sold without the logo
// gives the title its place.
constexpr int kBandLeft = 22;
constexpr int kTitleBesideLogo = 126;
constexpr Layout kPageTitle = Box(kBandLeft, 12, 400, 28) + theme::kTitle;
constexpr Layout kTopButtons =
    Box(208, 46, 620, 26) + attr::ListSpacing(6) + attr::Navigation(gui::NavigationMode::kLeaveAtEnds);
constexpr Layout kClock = gui::At(830, 16) + theme::kClock;
constexpr Layout kBottomBar = Box(0, kBottomBarY, 1024, kBottomBarHeight) + attr::Background(theme::kBand) +
                              attr::PaddingX(16) + attr::PaddingY(2) + attr::GapX(18) +
                              attr::Flow(gui::FlowMode::kArrows);
constexpr Layout kFaqCard = Box(612, 420, 400, 280) + theme::kPopup;

}  // namespace

PageItemDesc TopBar(TextSource page_title, std::initializer_list<PageItemDesc> buttons) {
  const bool logo = BoardFlashOption() == 0;
  return Panel(kTopBar).Holding({
      Picture(art::kMakerLogo).At(kBandLeft, 7, 89, 35).OnlyIf(logo),
      Label(std::move(page_title), kPageTitle).With(attr::X(logo ? kTitleBesideLogo : kBandLeft)),
      Row(kTopButtons).Holding(buttons),
      Item<gui::CClock>(kClock).TakingFocus().OnActivate(OpenDateTimeDialog),
  });
}

PageItemDesc BottomBar(std::initializer_list<PageItemDesc> buttons) { return Flow(kBottomBar).Holding(buttons); }

// Each of these opens a popup that hangs from the button itself.
PageItemDesc LanguageButton() {
  return Button(str::kLanguageButton, theme::kBarButton, [] {})
      .On(gui::WidgetEvent::kActivated, [](UiNode& button, const gui::WidgetReport&) { OpenLanguagePopup(button); })
      .WithTooltip(str::kLanguageTooltip, TooltipPlace::kBelowPointerIfRoom);
}

PageItemDesc SearchButton() {
  return Button(str::kSearchButton, theme::kBarButton, OpenSearch).WithTooltip(str::kSearchTooltip);
}

PageItemDesc LightingButton() {
  return Button(str::kLightingButton, theme::kBarButton, [] {})
      .On(gui::WidgetEvent::kActivated, [](UiNode& button, const gui::WidgetReport&) { OpenLightingPopup(button); })
      .WithTooltip(str::kLightingTooltip, TooltipPlace::kLeftOfButton)
      .Named(NoteLightingButton());
}

PageItemDesc FaqCard(Weak<UiNode>& card) {
  return Panel(kFaqCard).At(700, 600, 300, 100).Named(card).VisibleWhen(IsFaqCardOpen).Holding({FaqCardContent()});
}

// The button reports that the pointer has left it also when it loses the focus, and just before it is chosen.
PageItemDesc FaqButton(Weak<UiNode>& card) {
  return Button(str::kFaqButton, theme::kBarButton, [&card] { SetFaqCardOpen(card, true); })
      .With(attr::ReportHover(true))
      .On(gui::WidgetEvent::kPointerEntered, [&card](UiNode&, const gui::WidgetReport&) { SetFaqCardOpen(card, true); })
      .On(gui::WidgetEvent::kHoverEnded, [&card](UiNode&, const gui::WidgetReport&) { SetFaqCardOpen(card, false); });
}

gui::Position PlaceBelow(const UiNode& button) {
  const gui::CView* view = button.view();
  if (view == nullptr) return {};
  return {view->GetAbsX(), view->GetAbsY() + view->GetHeight()};
}

}  // namespace frontend
