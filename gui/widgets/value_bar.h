// A progress bar. Its value is a Progress, or a number that counts in percent.
#pragma once

#include "gui/widgets/item_widget.h"

namespace gui {

class CValueBar final : public CItemWidget {
 public:
  explicit CValueBar(CView& parent);

  int GetBarWidth() const { return bar_.GetWidth(); }

  void UpdateStateColours() override;

 private:
  void OnValueChanged() override { Rearrange(); }
  void ArrangeParts() override;
  int Percent() const;

  CView& bar_;
};

}  // namespace gui
