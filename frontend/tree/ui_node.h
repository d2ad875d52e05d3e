// A page is a tree of nodes. A node names a widget and a layout, and its item says what the widget shows and what
// happens when it is used. The widgets follow the tree: change it or mark a node, and RefreshNodeTree() does the rest.
// Pages are written with the builders of page_items.h and shown with navigation.h.
#pragma once

#include <memory>
#include <vector>

#include "gui/widgets/widget.h"
#include "platform/base/check.h"
#include "platform/base/ref.h"

namespace frontend {

class ControlItem;
class UiNode;

// Makes a widget under a host view.
using WidgetType = gui::CWidget& (*)(gui::CView& host);

template <typename Widget>
inline constexpr WidgetType kWidget = [](gui::CView& host) -> gui::CWidget& { return gui::Create<Widget>(host); };

// Refers to a layout that is a named constant. Layouts are large, so nodes share them.
class LayoutRef {
 public:
  constexpr LayoutRef(const gui::Layout& layout) : layout_(&layout) {}
  LayoutRef(gui::Layout&&) = delete;

  const gui::Layout& operator*() const { return *layout_; }

 private:
  const gui::Layout* layout_;
};

// The meaning of a node.
class UiItem {
 public:
  virtual ~UiItem() = default;

  // kNone for an item that shows no value.
  virtual gui::ValueKind GetValueKind() const { return gui::ValueKind::kNone; }
  // The limits or the options. Always asked before the value.
  virtual gui::WidgetData BuildWidgetData() { return {}; }
  virtual gui::Value GetItemValue() { return {}; }
  virtual gui::WidgetState ItemConditionState() { return gui::WidgetState::kNormal; }
  virtual bool TakesFocus() const { return false; }

  // Returns whether the item had a use for the report.
  virtual bool OnReport(UiNode& /*node*/, const gui::WidgetReport& /*report*/) { return false; }

  virtual ControlItem* AsControlItem() { return nullptr; }
};

enum class RefreshLevel : uint8_t {
  kNone,
  kState,    // Shown, greyed out or hidden.
  kValue,    // The data and the value too, where they have changed.
  kFull,     // The same even where they have not, which takes back what was typed.
  kRebuild,  // New widgets for the node and all below it.
};

// A node owns its item and its children, and takes its widget off the screen when it is destroyed. So a page is closed
// by dropping it, which even its own handlers may do.
class UiNode final : public RefCounted, public gui::OwnerContext {
 public:
  UiNode(WidgetType type, LayoutRef layout, std::unique_ptr<UiItem> item);
  ~UiNode() override;

  UiItem& item() const { return *item_; }

  // --- The tree.

  UiNode* parent() const { return parent_; }
  const std::vector<Ref<UiNode>>& children() const { return children_; }
  UiNode& root();
  bool IsInside(const UiNode& ancestor) const;

  UiNode& AppendChildNode(Ref<UiNode> child);
  void RemoveChildNode(UiNode& child);
  void RemoveChildren();

  // --- The widget. A node has none until it is first shown.

  gui::CWidget* widget() const { return widget_.get(); }
  gui::CView* view() const { return widget_ ? &widget_->GetView() : nullptr; }
  template <typename Widget>
  Widget* WidgetAs() const {
    CHECK(type_ == kWidget<Widget>);
    return static_cast<Widget*>(widget());
  }

  // Adds to the node's layout, in lengths of the 1024 x 768 design. A widget that exists follows at once.
  void Amend(const gui::Layout& more);

  // Hides the node whatever its item says, from the next refresh on.
  void SetHidden(bool hidden);
  // As of the last refresh.
  gui::WidgetState state() const { return state_; }

  void MarkForRefresh(RefreshLevel level) { refresh_level_ = std::max(refresh_level_, level); }

  // For the log, which names each page that is shown.
  const char* name() const { return name_; }
  void SetName(const char* name) { name_ = name; }

 private:
  friend class NodeBinder;
  friend void DetachNodeWidgets(UiNode& node);

  WidgetType type_;
  LayoutRef layout_;
  std::unique_ptr<gui::Layout> amendments_;
  std::unique_ptr<UiItem> item_;
  const char* name_ = "";

  UiNode* parent_ = nullptr;
  std::vector<Ref<UiNode>> children_;

  Weak<gui::CWidget> widget_;
  gui::WidgetData bound_data_;
  gui::WidgetState state_ = gui::WidgetState::kNormal;
  RefreshLevel refresh_level_ = RefreshLevel::kNone;
  bool hidden_ = false;
};

// The node whose widget has this view, or null.
UiNode* NodeOfView(const gui::CView* view);

// Makes the widgets that are missing and brings those of marked nodes up to date. What lies below a hidden node, or
// in a page that was never shown, waits until it is shown.
void RefreshNodeTree(UiNode& node);

// Marks the node and all below it, so that the next refresh asks each item for its value and its state.
void UpdateNodeTexts(UiNode& node);

// Both: what to call after changing something that the items below `node` show.
void Refresh(UiNode& node);

// Takes the widgets of the node and of all below it off the screen. The nodes stay.
void DetachNodeWidgets(UiNode& node);

}  // namespace frontend
