#include "frontend/tree/node_binder.h"

#include <utility>

#include "frontend/tree/navigation.h"
#include "frontend/tree/widget_events.h"
#include "gui/core/application.h"
#include "gui/core/focus_manager.h"
#include "gui/render/desktop.h"

namespace frontend {
namespace {

using gui::WidgetState;

// The focus list is that of the page on show; a page beneath it enters its widgets when it comes back.
void RegisterFocus(UiNode& node) {
  if (node.view()->IsEnabled() && IsLastShown(&node.root())) node.widget()->RegisterFocus();
}

void WithdrawFromFocus(UiNode& node) {
  gui::CView* view = node.view();
  if (view == nullptr) return;
  gui::CFocusManager& focus = gui::CFocusManager::Instance();
  if (focus.GetFocus() == view) focus.KillFocus();
  if (view->IsEnabled()) focus.RemoveFocusables({&view, 1});
  // From the end, where the focus list is searched first.
  for (size_t i = node.children().size(); i-- > 0;) WithdrawFromFocus(*node.children()[i]);
}

}  // namespace

void NodeBinder::Update(UiNode& node, FocusEntries entries) {
  const Ref<UiNode> alive(&node);
  RefreshLevel level = std::exchange(node.refresh_level_, RefreshLevel::kNone);
  if (level == RefreshLevel::kRebuild) {
    gui::CApplication::Instance().ClearPointerCapture();
    DetachNodeWidgets(node);
  }
  const bool is_new = node.widget() == nullptr;
  if (is_new) {
    CreateWidgetForNode(node);
    BindNode(node);
    level = RefreshLevel::kFull;
  }

  const WidgetState before = node.state_;
  WidgetState state = before;
  if (level != RefreshLevel::kNone) state = node.hidden_ ? WidgetState::kHidden : node.item_->ItemConditionState();
  if (state == WidgetState::kHidden) {
    if (level > RefreshLevel::kState) node.MarkForRefresh(level);
  } else if (level > RefreshLevel::kState) {
    ApplyNodeValue(node, level == RefreshLevel::kFull);
  }
  // A driver that was asked for a value may have had the page closed.
  if (node.widget() == nullptr) return;
  if (is_new || state != before) ApplyNodeState(node, state);
  if (state == WidgetState::kHidden) return;

  if (before == WidgetState::kHidden) entries = FocusEntries::kRenew;
  if (is_new || state != before || entries == FocusEntries::kRenew) RegisterFocus(node);
  for (size_t i = 0; i < node.children_.size() && node.widget(); ++i) Update(*node.children_[i], entries);
}

void NodeBinder::CreateWidgetForNode(UiNode& node) {
  gui::CView& host = node.parent_ ? node.parent_->widget()->GetChildHost() : gui::CDesktop::Instance().GetView();
  node.widget_ = &node.type_(host);
}

void NodeBinder::BindNode(UiNode& node) {
  gui::CWidget& widget = *node.widget();
  widget.SetOwnerContext(&node);
  widget.ApplyAttributes(node.amendments_ ? (*node.layout_ + *node.amendments_).Scaled() : (*node.layout_).Scaled());
  widget.SetOwnerCallback([](gui::OwnerContext* context, const gui::WidgetReport& report) {
    if (context != nullptr) OnWidgetEvent(*static_cast<UiNode*>(context), report);
  });
  widget.SetValueKind(node.item_->GetValueKind());
  widget.SetEnabled(node.item_->TakesFocus());
  node.bound_data_ = {};
}

void NodeBinder::ApplyNodeValue(UiNode& node, bool even_if_unchanged) {
  gui::WidgetData data = node.item_->BuildWidgetData();
  const bool shows_value = node.item_->GetValueKind() != gui::ValueKind::kNone;
  gui::Value value = shows_value ? node.item_->GetItemValue() : gui::Value();
  gui::CWidget* widget = node.widget();
  if (widget == nullptr) return;

  const bool new_data = data != node.bound_data_;
  if (new_data) {
    node.bound_data_ = data;
    widget->SetWidgetData(std::move(data));
  }
  if (shows_value && (even_if_unchanged || new_data || value != widget->GetBoundValue())) {
    widget->SetBoundValue(std::move(value));
  }
}

void NodeBinder::ApplyNodeState(UiNode& node, WidgetState state) {
  node.state_ = state;
  if (state == WidgetState::kHidden) WithdrawFromFocus(node);
  if (node.widget()) node.widget()->SetState(state);
}

}  // namespace frontend
