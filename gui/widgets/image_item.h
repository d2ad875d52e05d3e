// A picture, with another over it while the pointer is there.
#pragma once

#include "gui/widgets/item_widget.h"

namespace gui {

class CImageItem : public CItemWidget {
 public:
  explicit CImageItem(CView& parent);

  CView& GetChildHost() override { return base_; }
  void UpdateStateColours() override;

 protected:
  void ArrangeParts() override;

 private:
  CView& base_;
  CView& overlay_;
};

}  // namespace gui
