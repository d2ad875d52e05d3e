/*
 * Searches a container's items for the one an arrow leads to, counting from the container's linked
 * view. The plain search gives null beyond the last item, so a caller can pass the key on, while
 * the wrapping one starts again from the opposite end. The result is only handed back; moving the
 * focus is left to FocusIfFound().
 */
#include "gui/containers/focus_search.h"

#include "gui/core/focus_manager.h"

namespace gui {

CView* FindFirstFocusable(const CView& host, Heading heading) {
  return heading == Heading::kForward ? CView::FindFocusableForward(host.GetFirstChild())
                                      : CView::FindFocusableBackward(host.GetLastChild());
}

CView* FindNeighbour(const CView& container, const CView& host, Heading heading) {
  const CView* from = container.GetLinkedView();
  if (from == nullptr || !from->IsInside(host)) return FindFirstFocusable(host, heading);
  // The linked view may stand in a plain view that groups a few items.
  for (; from != &host; from = from->GetParent()) {
    // Starting at the sibling leaves out the current item. Each round without a result climbs one
    // group, until the host itself is reached.
    CView* found = heading == Heading::kForward ? CView::FindFocusableForward(from->GetNextSibling())
                                                : CView::FindFocusableBackward(from->GetPreviousSibling());
    if (found != nullptr) return found;
  }
  return nullptr;
}

CView* FindNeighbourWrapping(const CView& container, const CView& host, Heading heading) {
  CView* neighbour = FindNeighbour(container, host, heading);
  return neighbour != nullptr ? neighbour : FindFirstFocusable(host, heading);
}

bool FocusIfFound(CView* view) {
  if (view != nullptr) CFocusManager::Instance().SetFocus(*view);
  return view != nullptr;
}

bool RestoreSiblingOrder(CView& view) {
  CView* parent = view.GetParent();
  if (parent == nullptr || parent->GetLayout() == nullptr) return false;
  parent->GetLayout()->ApplyOrder(*parent);
  view.NotifyAncestor(NotifyCode::kLayoutChanged);
  return true;
}

}  // namespace gui
