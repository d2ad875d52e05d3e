// A row of a setup page, or any group of widgets placed by a CFlowLayout. It lights up while the focus or the pointer
// is inside it, tells its owner when the focus comes and goes, and can take its height from its content.
#pragma once

#include "gui/layouts/flow_layout.h"
#include "gui/widgets/widget.h"

namespace gui {

class CFlowContainer final : public CWidget {
 public:
  explicit CFlowContainer(CView& parent);

  CView& GetChildHost() override { return host_; }
  void ApplyAttributes(const Layout& layout) override;

  // Keys reach it as notifications.
  bool OnKey(KeyAction) override { return false; }
  void OnNotify(NotifyCode code) override;
  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  bool MovesFocusOn(NotifyCode code) const;
  void SetHighlight(bool focus_inside, bool hover_inside);

  CView& backdrop_;
  CView& host_;
  CFlowLayout& layout_;
  bool focus_inside_ = false;
};

}  // namespace gui
