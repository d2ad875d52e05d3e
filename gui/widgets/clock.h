// The date, the weekday and the time of the real-time clock, with a small button beside them. It shows no bound value.
#pragma once

#include "gui/core/timer.h"
#include "gui/widgets/item_button.h"

namespace gui {

class CClock final : public CPressableWidget {
 public:
  explicit CClock(CView& parent);

  CView& GetChildHost() override;
  void SetState(WidgetState state) override;
  void Activate() override;
  void UpdateStateColours() override;

 private:
  void ReadAttributes(const Layout& layout) override;
  void ArrangeParts() override;
  void OnHoverChanged(const PointerEvent& event) override { PassHoverOn(event); }
  void Tick();

  CTextLabel& time_;
  CTextLabel& date_;
  CTextLabel& weekday_;
  CItemButton& button_;
  Timer timer_;
};

}  // namespace gui
