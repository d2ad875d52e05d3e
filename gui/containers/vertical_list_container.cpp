#include "gui/containers/vertical_list_container.h"

#include <algorithm>

#include "gui/core/focus_manager.h"
#include "gui/core/layout_scale.h"

namespace gui {
namespace {

int BottomOf(const CView& view) { return view.GetY() + view.GetHeight(); }

// The visible item through which a horizontal line at `y` runs.
const CView* ItemAcross(const CView& items, int y) {
  for (const CView& item : items.Children()) {
    if (item.IsVisible() && item.GetY() <= y && y < BottomOf(item)) return &item;
  }
  return nullptr;
}

}  // namespace

CVerticalListContainer::CVerticalListContainer(CView& parent) : CListContainer(parent, Orientation::kVertical) {
  SetOwner(kClass);
}

bool CVerticalListContainer::OnKey(KeyAction action) {
  switch (action) {
    case KeyAction::kUp:
      Step(Heading::kBackward);
      break;
    case KeyAction::kDown:
      Step(Heading::kForward);
      break;
    case KeyAction::kHome:
      FocusIfFound(ScrollToLimit(Heading::kBackward));
      break;
    case KeyAction::kEnd:
      FocusIfFound(ScrollToLimit(Heading::kForward));
      break;
    case KeyAction::kPageUp:
      PageUp();
      break;
    case KeyAction::kPageDown:
      PageDown();
      break;
    default:
      return false;
  }
  return true;
}

void CVerticalListContainer::OnNotify(NotifyCode code) {
  switch (code) {
    case NotifyCode::kLayoutChanged:
      RestoreSiblingOrder(GetView());
      return GetView().MarkDirty();
    case NotifyCode::kReveal:
      if (LastFocusedView()) Reveal(*LastFocusedView());
      return;
    case NotifyCode::kFocusGained:
      ExtendFocusPath(GetView());
      return GetView().MarkLinkEnd();
    case NotifyCode::kFocusLost:
      return;
    default:
      const std::optional<KeyAction> key = KeyForNotifyCode(code);
      if (!key || !OnKey(*key)) GetView().NotifyAncestor(code);
  }
}

void CVerticalListContainer::Step(Heading heading) {
  if (GetView().GetLinkedView() == nullptr) return;
  CView* next = FindNeighbour(GetView(), items(), heading);
  if (next == nullptr) {
    // Headings and notes may lie beyond the last item that takes the focus.
    FocusIfFound(ScrollToLimit(heading));
    return;
  }
  // Either edge, since the pointer may have scrolled the focus out of sight.
  ScrollIfCutOff(*next, IsCutOff(*next, Edge::kStart) ? Edge::kStart : Edge::kEnd, ScaleY(spacing()));
  FocusIfFound(next);
}

CView* CVerticalListContainer::ScrollToLimit(Heading heading) {
  const bool to_end = heading == Heading::kForward;
  CView* item = to_end ? items().GetLastChild() : items().GetFirstChild();
  while (item != nullptr && !item->IsVisible()) item = to_end ? item->GetPreviousSibling() : item->GetNextSibling();
  if (item == nullptr) return nullptr;
  if (items().GetHeight() > GetContentView().GetHeight()) {
    ScrollTo(*item, to_end ? Edge::kEnd : Edge::kStart, ScaleX(spacing()));
  }
  return to_end ? CView::FindFocusableBackward(item) : CView::FindFocusableForward(item);
}

// The item that the bottom edge cuts through comes to the top.
void CVerticalListContainer::PageDown() {
  const int window = GetView().GetHeight();
  if (items().GetHeight() < window) return;
  const CView* cut = ItemAcross(items(), WindowTop() + window);
  const int page = cut != nullptr && cut->GetY() > WindowTop() ? cut->GetY() - WindowTop() : window;
  const int below = BottomOf(items()) - page;
  if (below > 0) ScrollPage(below > page ? page : BottomOf(items()) - window);
}

// The item that the top edge cuts through comes to the bottom.
void CVerticalListContainer::PageUp() {
  const int window = GetView().GetHeight();
  if (items().GetHeight() < window) return;
  const CView* cut = ItemAcross(items(), WindowTop());
  const int showing = cut != nullptr && cut->GetY() < WindowTop() ? BottomOf(*cut) - WindowTop() : 0;
  ScrollPage(-std::min(-items().GetY(), showing < window ? window - showing : window));
}

void CVerticalListContainer::ScrollPage(int distance) {
  if (distance == 0) return;
  StopScrolling();
  items().SetY(items().GetY() - distance);

  const gfx::IntRect window = GetView().GetBounds();
  const int top = WindowTop();
  for (CView& item : items().Children()) {
    if (!item.IsVisible() || BottomOf(item) <= top) continue;
    CView* found = CView::FindFocusableForward(&item);
    if (found == nullptr || found->GetAbsY() >= window.bottom) return;
    if (found->GetAbsY() > window.top) return CFocusManager::Instance().SetFocus(*found);
  }
}

void CVerticalListContainer::Reveal(const CView& view) {
  for (const Edge edge : {Edge::kEnd, Edge::kStart}) {
    if (!IsCutOff(view, edge)) continue;
    StopScrolling();
    return AlignChildVertically(items(), view, GetContentView(), ScaleY(spacing()), edge);
  }
}

}  // namespace gui
