// The view tree, and the events that travel through it.
#include "gui/render/view.h"

#include <algorithm>

#include "gui/render/component.h"
#include "platform/base/check.h"

namespace gui {
namespace {

using Step = CView* (CView::*)() const;

CView* FindFocusable(CView* start, Step next_sibling, Step entry_child) {
  for (CView* view = start; view != nullptr; view = (view->*next_sibling)()) {
    if (!view->IsVisible()) continue;
    if (view->GetComponent() != nullptr && view->IsEnabled() && view->IsFocusable()) return view;
    for (CView* inner : {view->GetLinkedView(), (view->*entry_child)()}) {
      if (CView* found = FindFocusable(inner, next_sibling, entry_child)) return found;
    }
  }
  return nullptr;
}

}  // namespace

CView::CView() = default;

// Child by child, since letting each release the next would recurse as deep as a list is long.
CView::~CView() {
  layout_.reset();
  component_ = nullptr;
  while (last_child_ != nullptr) Unlink(*last_child_);
}

void CView::Link(Ref<CView> child, CView* before) {
  CView*& previous = before != nullptr ? before->previous_sibling_ : last_child_;
  Ref<CView>& slot = previous != nullptr ? previous->next_sibling_ : first_child_;
  shown_children_.reset();
  child->parent_ = this;
  child->previous_sibling_ = std::exchange(previous, child.get());
  child->next_sibling_ = std::move(slot);
  slot = std::move(child);
}

Ref<CView> CView::Unlink(CView& child) {
  CHECK(child.parent_ == this);
  CView* previous = std::exchange(child.previous_sibling_, nullptr);
  (child.next_sibling_ ? child.next_sibling_->previous_sibling_ : last_child_) = previous;
  child.parent_ = nullptr;
  shown_children_.reset();
  return std::exchange(previous != nullptr ? previous->next_sibling_ : first_child_, std::move(child.next_sibling_));
}

CView& CView::AddChild() {
  Ref<CView> child = MakeRef<CView>();
  child->foreground_ = foreground_;
  return AddChild(std::move(child));
}

CView& CView::AddChild(Ref<CView> child) {
  CView& added = *child;
  CHECK(added.parent_ == nullptr);
  Link(std::move(child), nullptr);
  if (layout_) layout_->NoteChild(added);
  if (child_origin_ && !added.origin_ && !added.keep_own_origin_) added.SetOrigin(child_origin_.get());
  added.Invalidate();
  return added;
}

void CView::NotifyChildAdded(CView& child) {
  if (!layout_) return;
  layout_->AddItem(*this, child);
  OnChildShownOrGone();
}

void CView::RemoveChild(CView& child) {
  if (layout_) layout_->RemoveItem(*this, child);
  child.Invalidate();
  child.DropSurfaces();
  if (linked_view_.get() == &child) linked_view_ = nullptr;
  Unlink(child);
  OnChildShownOrGone();
}

void CView::RemoveFromParent() {
  if (parent_ != nullptr) parent_->RemoveChild(*this);
}

void CView::Restack(CView& child, CView* before) {
  if (&child == before || child.GetNextSibling() == before) return;
  Link(Unlink(child), before);
  child.Invalidate();
}

void CView::Raise() {
  if (parent_ == nullptr) return;
  parent_->Restack(*this, nullptr);
  NotifyListeners(kRaised);
}

void CView::Lower() {
  if (parent_ != nullptr) parent_->Restack(*this, parent_->GetFirstChild());
}

void CView::ReorderChildren(std::span<CView* const> order) {
  CView* before = nullptr;
  for (auto child = order.rbegin(); child != order.rend(); before = *child++) Restack(**child, before);
}

bool CView::IsInside(const CView& ancestor) const {
  const CView* view = parent_;
  while (view != nullptr && view != &ancestor) view = view->parent_;
  return view != nullptr;
}

void CView::SetComponent(Ref<CComponent> component) { component_ = std::move(component); }

CView* CView::FindComponentAncestor() const {
  CView* view = parent_;
  while (view != nullptr && !view->component_) view = view->parent_;
  return view;
}

CView* CView::FindClipAncestor() const {
  CView* view = parent_;
  while (view != nullptr && !view->clip_ && view->parent_ != nullptr) view = view->parent_;
  return view;
}

CView* CView::FindById(uint32_t id) {
  if (id_ == id) return this;
  for (CView& child : Children()) {
    if (CView* found = child.FindById(id)) return found;
  }
  return nullptr;
}

void CView::AddListener(Ref<CUpdateNode> listener, ViewEvents mask) {
  listeners_.push_back({std::move(listener), mask});
}

void CView::RemoveListener(const CUpdateNode& listener) {
  std::erase_if(listeners_, [&](const Listener& entry) { return entry.node.get() == &listener; });
}

void CView::NotifyListeners(ViewEvents events) {
  for (const Listener& listener : listeners_) {
    if ((listener.mask & events) != 0) listener.node->MarkPending();
  }
}

CView* CView::FindFocusableForward(CView* start) {
  return FindFocusable(start, &CView::GetNextSibling, &CView::GetFirstChild);
}

CView* CView::FindFocusableBackward(CView* start) {
  return FindFocusable(start, &CView::GetPreviousSibling, &CView::GetLastChild);
}

CView* CView::GetLinkEnd() const {
  CView* end = GetLinkedView();
  while (end != nullptr && end->linked_view_) end = end->GetLinkedView();
  return end;
}

void CView::MarkLinkEnd() {
  if (!tracks_link_end_) return;
  if (marked_view_) marked_view_->SetMarked(false);
  marked_view_ = GetLinkEnd();
  if (marked_view_) marked_view_->SetMarked(true);
}

void CView::SetMarked(bool marked) {
  marked_ = marked;
  CallComponent(&CComponent::OnMarked);
}

void CView::CallComponent(Hook hook) {
  const Ref<CView> self(this);
  if (component_) ((*component_).*hook)();
}

void CView::Route(const PointerEvent& event, void (CComponent::*handler)(const PointerEvent&), bool climbs) {
  const Ref<CView> receiver(component_ ? this : climbs ? FindComponentAncestor() : nullptr);
  if (receiver) ((*receiver->component_).*handler)(event);
}

void CView::OnPointerDown(const PointerEvent& event) { Route(event, &CComponent::OnPointerDown, true); }
void CView::OnPointerUp(const PointerEvent& event) { Route(event, &CComponent::OnPointerUp, true); }
void CView::OnReleaseElsewhere(const PointerEvent& event) { Route(event, &CComponent::OnReleaseElsewhere, true); }
void CView::OnPointerEnter(const PointerEvent& event) { Route(event, &CComponent::OnPointerEnter, true); }
void CView::OnPointerLeave(const PointerEvent& event) { Route(event, &CComponent::OnPointerLeave, true); }
void CView::OnClick(const PointerEvent& event) { Route(event, &CComponent::OnClick, false); }
void CView::OnOtherButton(const PointerEvent& event) { Route(event, &CComponent::OnOtherButton, false); }
void CView::OnDrag(const PointerEvent& event) { Route(event, &CComponent::OnDrag, false); }

void CView::OnFocusGained() { CallComponent(&CComponent::OnFocusGained); }
void CView::OnFocusLost() { CallComponent(&CComponent::OnFocusLost); }

bool CView::OnKey(KeyAction action) {
  const Ref<CView> self(this);
  return component_ && component_->OnKey(action);
}

void CView::OnTimer(uint32_t timer_id) {
  const Ref<CView> self(this);
  if (component_) component_->OnTimer(timer_id);
}

void CView::Notify(NotifyCode code) {
  const Ref<CView> self(this);
  if (component_) component_->OnNotify(code);
}

void CView::NotifyAncestor(NotifyCode code) {
  if (CView* ancestor = FindComponentAncestor()) ancestor->Notify(code);
}

void CView::Broadcast(NotifyCode code) {
  const Ref<CView> self(this);
  Notify(code);
  // A copy, since a handler may remove or reorder its siblings.
  std::vector<Ref<CView>> children;
  for (CView& child : Children()) children.emplace_back(&child);
  for (const Ref<CView>& child : children) {
    if (child->parent_ == this) child->Broadcast(code);
  }
}

}  // namespace gui
