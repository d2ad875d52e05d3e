// Makes the widget of a node, and hands it what the node's item says.
#pragma once

#include "frontend/tree/ui_node.h"

namespace frontend {

// Whether nodes that have not changed enter their widgets in the focus list too.
enum class FocusEntries : bool { kKeep, kRenew };

class NodeBinder {
 public:
  // Of the node and all below it that is not hidden. The parent has its widget; a root goes onto the desktop.
  static void Update(UiNode& node, FocusEntries entries);

 private:
  static void CreateWidgetForNode(UiNode& node);
  static void BindNode(UiNode& node);
  static void ApplyNodeValue(UiNode& node, bool even_if_unchanged);
  static void ApplyNodeState(UiNode& node, gui::WidgetState state);
};

}  // namespace frontend
