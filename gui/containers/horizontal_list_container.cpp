/*
 * Moves the focus along a row of items and scrolls the row so that the newly focused one shows.
 * Arrows arrive as keys or as notifications from below, and both end in Step(), which picks the
 * neighbour, scrolls to it, focuses it and may press it. A focus gain extends the focus path here,
 * and other notifications climb on.
 */
#include "gui/containers/horizontal_list_container.h"

#include "gui/core/layout_scale.h"

namespace gui {

CHorizontalListContainer::CHorizontalListContainer(CView& parent) : CListContainer(parent, Orientation::kHorizontal) {
  SetOwner(kClass);
}

void CHorizontalListContainer::ApplyAttributes(const Layout& layout) {
  CListContainer::ApplyAttributes(layout);
  layout.Read(attr::ActivateItemsOnFocus, activate_on_focus_);
  layout.Read(attr::StopAtEnds, stop_at_ends_);
}

bool CHorizontalListContainer::OnKey(KeyAction action) {
  switch (action) {
    case KeyAction::kLeft:
    case KeyAction::kUp:
      return Step(Heading::kBackward);
    case KeyAction::kRight:
    case KeyAction::kDown:
      return Step(Heading::kForward);
    case KeyAction::kHome:
      FocusAndShow(CFocusManager::Instance().MoveFocus(FocusMove::kFirstEnabled));
      return true;
    case KeyAction::kEnd:
      FocusAndShow(CFocusManager::Instance().MoveFocus(FocusMove::kLastEnabled));
      return true;
    default:
      return false;
  }
}

void CHorizontalListContainer::OnNotify(NotifyCode code) {
  if (code == NotifyCode::kLeft || code == NotifyCode::kRight) {
    Step(code == NotifyCode::kLeft ? Heading::kBackward : Heading::kForward);
  } else if (code == NotifyCode::kFocusGained) {
    ExtendFocusPath(GetView());
    GetView().MarkLinkEnd();
  } else {
    GetView().NotifyAncestor(code);
  }
}

bool CHorizontalListContainer::Step(Heading heading) {
  const Ref<CView> next = (stop_at_ends_ ? FindNeighbour : FindNeighbourWrapping)(GetView(), items(), heading);
  if (!next) {
    // Only the backward end is announced to the ancestor. At the forward end the false result is
    // the sole sign, and OnNotify() ignores it.
    if (stop_at_ends_ && heading == Heading::kBackward) GetView().NotifyAncestor(NotifyCode::kLeft);
    return false;
  }
  FocusAndShow(next.get());
  if (activate_on_focus_) next->OnKey(KeyAction::kEnter);
  return true;
}

void CHorizontalListContainer::FocusAndShow(CView* view) {
  if (view == nullptr) return;
  // An item cut off at its start is aligned by its start. Otherwise the end is tried, and nothing
  // moves if that edge shows too.
  ScrollIfCutOff(*view, IsCutOff(*view, Edge::kStart) ? Edge::kStart : Edge::kEnd, ScaleX(spacing()));
  FocusIfFound(view);
}

}  // namespace gui
