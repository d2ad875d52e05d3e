#include "frontend/tree/ui_node.h"

#include <utility>

#include "frontend/tree/node_binder.h"

namespace frontend {

UiNode::UiNode(WidgetType type, LayoutRef layout, std::unique_ptr<UiItem> item)
    : type_(type), layout_(layout), item_(std::move(item)) {}

UiNode::~UiNode() {
  DetachNodeWidgets(*this);
  for (const Ref<UiNode>& child : children_) child->parent_ = nullptr;
}

UiNode& UiNode::root() { return parent_ ? parent_->root() : *this; }

bool UiNode::IsInside(const UiNode& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsInside(ancestor));
}

UiNode& UiNode::AppendChildNode(Ref<UiNode> child) {
  CHECK(child->parent_ == nullptr);
  child->parent_ = this;
  return *children_.emplace_back(std::move(child));
}

void UiNode::RemoveChildNode(UiNode& child) {
  CHECK(child.parent_ == this);
  const Ref<UiNode> alive(&child);
  DetachNodeWidgets(child);
  child.parent_ = nullptr;
  std::erase(children_, alive);
}

void UiNode::RemoveChildren() {
  // From the end, so that a list need not move the rest up each time.
  for (; !children_.empty(); children_.pop_back()) {
    DetachNodeWidgets(*children_.back());
    children_.back()->parent_ = nullptr;
  }
}

void UiNode::Amend(const gui::Layout& more) {
  if (!amendments_) amendments_ = std::make_unique<gui::Layout>();
  *amendments_ += more;
  if (widget_) widget_->ApplyAttributes(more.Scaled());
}

void UiNode::SetHidden(bool hidden) {
  if (std::exchange(hidden_, hidden) != hidden) MarkForRefresh(RefreshLevel::kState);
}

UiNode* NodeOfView(const gui::CView* view) {
  const gui::CWidget* widget = gui::WidgetOf(view);
  return widget && !widget->IsPart() ? static_cast<UiNode*>(widget->GetOwnerContext()) : nullptr;
}

void RefreshNodeTree(UiNode& node) {
  if (node.root().widget() == nullptr) return;
  // A node without a widget gets it from its parent, in its place among its siblings.
  UiNode* start = &node;
  while (start->widget() == nullptr) start = start->parent();
  for (const UiNode* above = start->parent(); above; above = above->parent()) {
    if (above->state() == gui::WidgetState::kHidden) return;
  }
  NodeBinder::Update(*start, FocusEntries::kKeep);
}

void UpdateNodeTexts(UiNode& node) {
  node.MarkForRefresh(RefreshLevel::kValue);
  for (const Ref<UiNode>& child : node.children()) UpdateNodeTexts(*child);
}

void Refresh(UiNode& node) {
  UpdateNodeTexts(node);
  RefreshNodeTree(node);
}

void DetachNodeWidgets(UiNode& node) {
  if (!node.widget_) return;
  const Ref<gui::CView> view(node.view());
  // A widget outlives its place in the tree while one of its handlers runs, and must not report any more.
  node.widget_->SetOwnerContext(nullptr);
  node.widget_ = nullptr;
  view->RemoveFromParent();
  for (const Ref<UiNode>& child : node.children_) DetachNodeWidgets(*child);
}

}  // namespace frontend
