#include "gui/containers/drag_list.h"

#include "gui/containers/scroll_bar.h"
#include "gui/core/focus_manager.h"
#include "gui/core/layout_scale.h"

namespace gui {
namespace {

std::optional<FocusMove> FocusMoveForKey(KeyAction action) {
  switch (action) {
    case KeyAction::kLeft:
    case KeyAction::kUp:
      return FocusMove::kPrevious;
    case KeyAction::kRight:
    case KeyAction::kDown:
      return FocusMove::kNext;
    case KeyAction::kHome:
      return FocusMove::kFirstEnabled;
    case KeyAction::kEnd:
      return FocusMove::kLastEnabled;
    default:
      return std::nullopt;
  }
}

std::vector<CView*> DropItem(DragOrderLayout& layout, CView& host) {
  layout.Drop(host);
  std::vector<CView*> order = layout.GetOrder();
  CFocusManager::Instance().ReorderFocusables(order);
  return order;
}

}  // namespace

CDragListContainer::CDragListContainer(CView& parent)
    : CWidget(parent), host_(GetContentView().AddChild()), layout_(host_.SetLayout<CDragLayout>()) {}

void CDragListContainer::ApplyAttributes(const Layout& layout) {
  CWidget::ApplyAttributes(layout);
  if (const auto x = layout.Get(attr::PaddingX)) layout_.start.x = ScaleX(*x);
  if (const auto y = layout.Get(attr::PaddingY)) layout_.start.y = ScaleY(*y);
  if (const auto x = layout.Get(attr::GapX)) layout_.spacing.x = ScaleX(*x);
  if (const auto y = layout.Get(attr::GapY)) layout_.spacing.y = ScaleY(*y);
  host_.Relayout();
}

void CDragListContainer::OnPointerUp(const PointerEvent&) { DropItem(layout_, host_); }

bool CDragListContainer::OnKey(KeyAction action) {
  const std::optional<FocusMove> move = FocusMoveForKey(action);
  CView* target = move ? CFocusManager::Instance().MoveFocus(*move) : nullptr;
  if (target) CFocusManager::Instance().SetFocus(*target);
  return target != nullptr;
}

// The items do not leave their keys unhandled, but send them here.
void CDragListContainer::OnNotify(NotifyCode code) {
  const std::optional<KeyAction> key = KeyForNotifyCode(code);
  if (!key) {
    CWidget::OnNotify(code);
  } else if (!OnKey(*key)) {
    GetView().NotifyAncestor(code);
  }
}

void CDragListContainer::LayoutWidth() {
  CWidget::LayoutWidth();
  host_.SetWidth(GetContentView().GetWidth());
}

void CDragListContainer::LayoutHeight() {
  CWidget::LayoutHeight();
  host_.SetHeight(GetContentView().GetHeight());
}

CScrollDragListContainer::CScrollDragListContainer(CView& parent)
    : CWidget(parent),
      viewport_(Create<CScrollBar>(GetContentView(), Axes::kBoth).GetView()),
      line_(viewport_.AddChild()),
      layout_(line_.SetLayout<CScrollDragLayout>()) {
  static_cast<CScrollBar*>(viewport_.GetComponent())->SetContent(line_);
}

void CScrollDragListContainer::ApplyAttributes(const Layout& layout) {
  if (const auto direction = layout.Get(attr::Direction)) layout_.vertical = *direction == Orientation::kVertical;
  layout.Read(attr::CrossExtra, cross_extra_);
  const auto scale = layout_.vertical ? ScaleY : ScaleX;
  if (const auto start = layout.Get(attr::GapX)) layout_.start = scale(*start);
  if (const auto spacing = layout.Get(attr::GapY)) layout_.spacing = scale(*spacing);
  CWidget::ApplyAttributes(layout);
  line_.Relayout();
}

void CScrollDragListContainer::LayoutWidth() {
  CWidget::LayoutWidth();
  viewport_.SetWidth(GetContentView().GetWidth() + (layout_.vertical ? cross_extra_ : 0));
  if (layout_.vertical) line_.SetWidth(viewport_.GetWidth());
}

void CScrollDragListContainer::LayoutHeight() {
  CWidget::LayoutHeight();
  viewport_.SetHeight(GetContentView().GetHeight() + (layout_.vertical ? 0 : cross_extra_));
  if (!layout_.vertical) line_.SetHeight(viewport_.GetHeight());
}

void CScrollDragListContainer::ResetDragListScroll() {
  StopMoving();
  line_.Relayout();
  line_.SetPosition({});
}

void CScrollDragListContainer::OnValueChanged() {
  const ItemOrder* ids = GetBoundValue().order();
  const std::vector<CView*> items = layout_.GetOrder();
  for (size_t i = 0; ids && i < ids->size() && i < items.size(); ++i) items[i]->SetId((*ids)[i]);
}

void CScrollDragListContainer::OnPointerUp(const PointerEvent&) { DropAndReport(); }

void CScrollDragListContainer::DropAndReport() {
  ItemOrder ids;
  for (const CView* item : DropItem(layout_, line_)) ids.push_back(static_cast<uint16_t>(item->GetId()));
  if (!ids.empty()) Report({WidgetEvent::kActivated, std::move(ids)});
}

bool CScrollDragListContainer::MoveFocusedItem(bool forward) {
  CView* item = CFocusManager::Instance().GetFocus();
  if (item == nullptr || item->GetParent() != &line_) return false;
  const CView* neighbour = forward ? item->GetNextSibling() : item->GetPreviousSibling();
  if (neighbour == nullptr) return true;
  layout_.Swap(*item, *neighbour);
  line_.Relayout();
  FocusAndReveal(item);
  DropAndReport();
  return true;
}

bool CScrollDragListContainer::OnKey(KeyAction action) {
  if (action == KeyAction::kPlus || action == KeyAction::kMinus) return MoveFocusedItem(action == KeyAction::kMinus);
  const std::optional<FocusMove> move = FocusMoveForKey(action);
  if (!move) return false;
  if (move == FocusMove::kPrevious || move == FocusMove::kNext) return FocusNeighbour(move == FocusMove::kNext);
  return FocusAndReveal(CFocusManager::Instance().MoveFocus(*move));
}

bool CScrollDragListContainer::FocusNeighbour(bool forward) {
  const CView* from = GetView().GetLinkedView();
  CView* target = forward ? CView::FindFocusableForward(from ? from->GetNextSibling() : line_.GetFirstChild())
                          : CView::FindFocusableBackward(from ? from->GetPreviousSibling() : line_.GetLastChild());
  if (!FocusAndReveal(target)) GetView().NotifyAncestor(forward ? NotifyCode::kDown : NotifyCode::kUp);
  return true;
}

bool CScrollDragListContainer::FocusAndReveal(CView* target) {
  if (!target) return false;
  const Orientation axis = layout_.vertical ? Orientation::kVertical : Orientation::kHorizontal;
  const std::optional<Edge> edge = CutOffEdge(*target, GetContentView(), axis);
  if (target->IsInside(line_) && edge)
    AnimateChildIntoView(line_, *target, GetContentView(), layout_.spacing, axis, *edge);
  CFocusManager::Instance().SetFocus(*target);
  return true;
}

void CScrollDragListContainer::OnNotify(NotifyCode code) {
  if (code == NotifyCode::kFocusLost) return;
  if (code == NotifyCode::kFocusGained) {
    ExtendFocusPath(GetView());
    GetView().MarkLinkEnd();
    return;
  }
  const std::optional<KeyAction> key = KeyForNotifyCode(code);
  const bool sideways = code == NotifyCode::kLeft || code == NotifyCode::kRight;
  if (key && code != NotifyCode::kTab && sideways != layout_.vertical) {
    OnKey(*key);
  } else {
    GetView().NotifyAncestor(code);
  }
}

}  // namespace gui
