/*
 * Moves the focus among a page's items and animates the page in or out. Keys come down through
 * OnKey(), which tries the focus list and then the owner; notifications come up through
 * OnNotify(), where the navigation mode decides between the page's own items and the enclosing
 * container. Transitions share one counter for the session, which each start raises and each
 * finish or destruction lowers. The derived pages replace parts of this routing but keep the
 * transitions.
 */
#include "gui/containers/page_container.h"

#include <utility>

#include "gui/containers/horizontal_list_container.h"
#include "gui/core/focus_manager.h"
#include "gui/render/desktop.h"
#include "platform/base/lifetime.h"

namespace gui {
namespace {

constexpr int kTransitionMilliseconds = 400;

// Those of the session's pages that are moving now.
struct Transitions {
  int running = 0;
};

int& RunningTransitions() { return StateOf<Lifetime::kSession, Transitions>().running; }

bool IsArrow(NotifyCode code) {
  return code == NotifyCode::kLeft || code == NotifyCode::kRight || code == NotifyCode::kUp ||
         code == NotifyCode::kDown;
}

Heading HeadingOf(NotifyCode code) {
  return code == NotifyCode::kLeft || code == NotifyCode::kUp ? Heading::kBackward : Heading::kForward;
}

// So that the list around the last item scrolls to its end. A page would only start all over.
void OfferEndToAncestors(const CView& focused) {
  for (Ref<CView> view = focused.GetParent(); view; view = view->GetParent()) {
    if (ComponentAs<CPageContainer>(view.get()) == nullptr && view->OnKey(KeyAction::kEnd)) return;
  }
}

}  // namespace

bool PageTransitionIdle() { return RunningTransitions() == 0; }

CPageContainer::CPageContainer(CView& parent)
    : CWidget(parent),
      animation_({.duration = kTransitionMilliseconds,
                  .easing = EaseInCubic,
                  .on_progress = [this](double eased) { OnTransitionProgress(eased); },
                  .on_finished = [this] { FinishTransition(); }}) {
  SetOwner(kClass);
}

CPageContainer::~CPageContainer() {
  // A page destroyed in mid-transition never reaches FinishTransition(), and without this
  // PageTransitionIdle() would stay false for the rest of the session.
  if (transition_) --RunningTransitions();
}

void CPageContainer::ApplyAttributes(const Layout& layout) {
  CWidget::ApplyAttributes(layout);
  layout.Read(attr::Navigation, mode_);
  if (const auto ticks = layout.Get(attr::TimerTicks)) timer_ = StartTimer(*ticks);
  if (const auto clip = layout.Get(attr::ClipChildren)) {
    GetView().SetClipChildren(*clip);
    GetContentView().SetClipChildren(*clip);
  }
}

void CPageContainer::OnTimer(uint32_t) { Report({.event = WidgetEvent::kTick}); }

void CPageContainer::StartPageTransition(PageTransition transition) {
  // Ending the running transition first keeps the counter balanced and undoes a half-done fade.
  FinishTransition();
  // Taken once, before the first move. Later starts reuse it, so a page interrupted while sliding
  // does not take a halfway point for its home.
  if (!home_) home_ = GetView().GetPosition();
  transition_ = transition;
  ++RunningTransitions();
  // An earlier fade-out left the page hidden.
  GetView().SetVisible(true);
  animation_.Start();
}

void CPageContainer::OnTransitionProgress(double eased) {
  CView& view = GetView();
  if (transition_ == PageTransition::kFadeOut) {
    view.SetAlpha(static_cast<uint8_t>(Interpolate(gfx::kOpaque, 0, eased)));
  } else {
    // With home at 100 and a width of 800, the page travels from 900 to 100.
    view.SetPosition({Interpolate(home_->x + view.GetWidth(), home_->x, eased), home_->y});
  }
}

void CPageContainer::FinishTransition() {
  // Makes the call harmless when nothing runs, so the counter is lowered once for each start.
  if (!transition_) return;
  animation_.Stop();
  --RunningTransitions();
  if (std::exchange(transition_, std::nullopt) == PageTransition::kFadeOut) {
    GetView().SetVisible(false);
    // The page is hidden by now, so restoring the alpha does not show, and the next transition
    // starts from an opaque page.
    GetView().SetAlpha(gfx::kOpaque);
  } else {
    GetView().SetPosition(*home_);
  }
}

bool CPageContainer::OnKey(KeyAction action) {
  if (MoveFocusByKey(action)) return true;
  bool handled = false;
  WidgetReport report = WidgetReport::ForKey(action);
  // The owner answers through this pointer to a local, which is valid only until this method
  // returns.
  report.handled = &handled;
  Report(report);
  return handled;
}

// These go by the focus list, for when the focused widget, if there is one, did not take the key.
bool CPageContainer::MoveFocusByKey(KeyAction action) {
  CFocusManager& focus = CFocusManager::Instance();
  switch (action) {
    case KeyAction::kLeft:
    case KeyAction::kUp:
      // When there is no previous entry, the search goes round to the last enabled one. The result
      // is false only if that fails too, and then the key goes to the owner.
      return FocusIfFound(focus.MoveFocus(FocusMove::kPrevious)) ||
             FocusIfFound(focus.MoveFocus(FocusMove::kLastEnabled));
    case KeyAction::kRight:
    case KeyAction::kDown:
    case KeyAction::kTab:
      return FocusIfFound(focus.MoveFocus(FocusMove::kNext)) || FocusIfFound(focus.MoveFocus(FocusMove::kFirstEnabled));
    case KeyAction::kHome:
      focus.FocusFirst();
      return true;
    case KeyAction::kEnd: {
      const Ref<CView> last = focus.MoveFocus(FocusMove::kLastEnabled);
      // Past this test `last` is not null, so it can be dereferenced below.
      if (!FocusIfFound(last.get())) return false;
      OfferEndToAncestors(*last);
      return true;
    }
    default:
      return false;
  }
}

void CPageContainer::FollowFocus() {
  ExtendFocusPath(GetView());
  GetView().MarkLinkEnd();
}

void CPageContainer::OnNotify(NotifyCode code) {
  CView& view = GetView();
  // Tested before anything else, so that even focus gains go on untouched in this mode.
  if (mode_ == NavigationMode::kPassThrough) return view.NotifyAncestor(code);
  if (IsArrow(code)) return OnArrow(code);
  switch (code) {
    case NotifyCode::kTab:
      if (mode_ != NavigationMode::kTabWithin) return view.NotifyAncestor(code);
      FocusIfFound(FindNeighbourWrapping(view, view, Heading::kForward));
      return;
    case NotifyCode::kFocusGained:
      return mode_ == NavigationMode::kTabWithin ? ExtendFocusPath(view) : FollowFocus();
    case NotifyCode::kContentsChanged:
      view.MarkDirty();
      return view.NotifyAncestor(code);
    default:
      return;
  }
}

// Only kLeaveAtEnds and kSidewaysOnly depend on where the page stands: on the desktop there is no
// container to leave to, so they wrap.
bool CPageContainer::Wraps() const {
  if (mode_ == NavigationMode::kTabWithin) return false;
  if (mode_ != NavigationMode::kLeaveAtEnds && mode_ != NavigationMode::kSidewaysOnly) return true;
  return ComponentAs<CDesktop>(GetView().FindComponentAncestor()) != nullptr;
}

void CPageContainer::OnArrow(NotifyCode code) {
  CView& view = GetView();
  const bool vertical = code == NotifyCode::kUp || code == NotifyCode::kDown;
  // The modes that treat Up and Down apart end here without searching the items. Under
  // kDownLeaves, Down goes to the ancestor and Up is dropped.
  if (vertical && mode_ != NavigationMode::kWrap && mode_ != NavigationMode::kLeaveAtEnds) {
    const auto leaving = code == NotifyCode::kUp ? NavigationMode::kUpLeaves : NavigationMode::kDownLeaves;
    if (mode_ == leaving || mode_ == NavigationMode::kUpDownLeave) view.NotifyAncestor(code);
    return;
  }
  // With three items and kLeaveAtEnds inside another container, Right on the third finds nothing
  // and is passed on below. On the desktop the same key leads back to the first.
  if (FocusIfFound((Wraps() ? FindNeighbourWrapping : FindNeighbour)(view, view, HeadingOf(code)))) return;
  if (!Wraps() && mode_ != NavigationMode::kSidewaysOnly) view.NotifyAncestor(code);
}

// With a timer, its owner hears twice in each period.
void CSlidingPageContainer::ApplyAttributes(const Layout& layout) {
  CPageContainer::ApplyAttributes(layout);
  // The base class has already started one from the same attribute. OnTimer() ignores the id, so
  // the owner cannot tell the two apart.
  if (const auto ticks = layout.Get(attr::TimerTicks)) second_timer_ = StartTimer(*ticks);
}

bool CSlidingPageContainer::OnKey(KeyAction action) {
  // MoveFocusByKey() has no case for kShiftTab, so it travels as kUp, which goes backward.
  return CPageContainer::OnKey(action == KeyAction::kShiftTab ? KeyAction::kUp : action);
}

void CSlidingPageContainer::OnNotify(NotifyCode code) {
  if (code == NotifyCode::kFocusGained) {
    FollowFocus();
  } else if (IsArrow(code) || code == NotifyCode::kTab) {
    // HeadingOf() gives forward for kTab, as for every code other than kLeft and kUp.
    FocusIfFound(FindNeighbourWrapping(GetView(), GetView(), HeadingOf(code)));
  }
}

void CVornSetupPageContainer::OnNotify(NotifyCode code) {
  switch (code) {
    case NotifyCode::kLeft:
      return SendToTabBar(KeyAction::kLeft);
    case NotifyCode::kRight:
      return SendToTabBar(KeyAction::kRight);
    case NotifyCode::kTab:
      return GetView().NotifyAncestor(code);
    case NotifyCode::kFocusGained:
      FollowFocus();
      return ReportNestedFocus();
    default:
      return;
  }
}

void CVornSetupPageContainer::SendToTabBar(KeyAction action) {
  for (CView& child : GetView().Children()) {
    if (ComponentAs<CHorizontalListContainer>(&child) == nullptr) continue;
    // A bar that stops at its ends hands Left back up, to here.
    if (std::exchange(in_tab_bar_, true)) return;
    child.OnKey(action);
    in_tab_bar_ = false;
    return;
  }
}

void CVornSetupPageContainer::ReportNestedFocus() {
  // Focus on an item that is not in a nested page is not reported.
  if (ComponentAs<CPageContainer>(GetView().GetLinkedView()) == nullptr) return;
  if (const CWidget* focused = WidgetOf(GetView().GetLinkEnd())) {
    Report({.event = WidgetEvent::kNestedFocus, .focused = focused->GetOwnerContext()});
  }
}

}  // namespace gui
