// A row of items, such as a tab bar. Arrow keys move the focus along it, and it scrolls sideways to follow.
#pragma once

#include "gui/containers/focus_search.h"
#include "gui/containers/list_container.h"
#include "gui/core/focus_manager.h"

namespace gui {

class CHorizontalListContainer final : public CListContainer {
 public:
  static constexpr ClassRecord kClass{"CHorizontalListContainer"};

  explicit CHorizontalListContainer(CView& parent);

  void ApplyAttributes(const Layout& layout) override;
  bool OnKey(KeyAction action) override;
  void OnNotify(NotifyCode code) override;

 private:
  bool Step(Heading heading);
  void FocusAndShow(CView* view);

  bool activate_on_focus_ = false;
  bool stop_at_ends_ = false;
};

}  // namespace gui
