// A horizontal line across the middle of its view, in the text colour.
#pragma once

#include "gui/widgets/item_widget.h"

namespace gui {

class CDivider final : public CItemWidget {
 public:
  explicit CDivider(CView& parent);

  CView& GetChildHost() override { return line_; }

 private:
  void ReadAttributes(const Layout& layout) override;
  void ArrangeParts() override;

  CView& line_;
};

}  // namespace gui
