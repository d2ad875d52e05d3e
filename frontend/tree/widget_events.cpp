#include "frontend/tree/widget_events.h"

#include "frontend/dialogs/popups.h"
#include "frontend/hot_keys.h"
#include "frontend/tree/navigation.h"
#include "gui/core/application.h"
#include "strings/common.h"

namespace frontend {
namespace {

using gui::WidgetEvent;

constexpr MessageBoxDesc kInvalidInputDesc = {str::kError, str::kInvalidInputRange};

bool AnswerByDefault(UiNode& node, const gui::WidgetReport& report) {
  switch (report.event) {
    case WidgetEvent::kKey:
    case WidgetEvent::kDismissed: {
      if (node.parent() != nullptr || report.handled == nullptr) return false;
      const uefi::KeyRecord key = gui::CApplication::Instance().GetLastKey();
      if (!IsModalPageOpen() || IsScreenCaptureKey(key)) HandleFrontEndHotKey(key);
      return true;
    }
    case WidgetEvent::kNestedFocus:
      if (CurrentPage() == &node.root()) CurrentFocusItem() = static_cast<UiNode*>(report.focused);
      return true;
    case WidgetEvent::kInvalidInput:
      ShowMessageBox(kInvalidInputDesc);
      return true;
    default:
      return false;
  }
}

}  // namespace

void OnWidgetEvent(UiNode& node, const gui::WidgetReport& report) {
  // A handler may drop its own page.
  const Ref<UiNode> page(&node.root());
  const Ref<UiNode> alive(&node);
  if (report.event == WidgetEvent::kTick && !IsLastShown(page.get())) return;
  const bool handled = node.item().OnReport(node, report) || AnswerByDefault(node, report);
  if (handled && report.handled != nullptr) *report.handled = true;
}

}  // namespace frontend
