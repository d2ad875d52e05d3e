// A framed column of options, ten at a time. A pick is reported as kActivated with the option's index; the list's
// current option changes when the owner binds it.
#pragma once

#include <vector>

#include "gui/widgets/item_widget.h"
#include "gui/widgets/option_item.h"

namespace gui {

class COptionList final : public CItemWidget {
 public:
  static constexpr int kMostVisibleRows = 10;

  explicit COptionList(CView& parent);

  int GetRowCount() const { return static_cast<int>(rows_.size()); }
  const COptionItemBase& GetRow(int index) const { return *rows_[index]; }
  int GetHighlightedRow() const { return highlighted_; }
  // Takes the highlight back to the current option, and scrolls there at once.
  void ShowCurrent();

  CView& GetChildHost() override { return column_; }
  void UpdateStateColours() override;
  bool OnKey(KeyAction action) override;
  void OnReleaseElsewhere(const PointerEvent& event) override;

 private:
  void ReadAttributes(const Layout& layout) override;
  void OnDataChanged() override;
  void OnValueChanged() override;
  void ArrangeParts() override;

  void SetRowCount(size_t count);
  Layout RowLayout() const;
  void FillRows();

  void Highlight(int index);
  void MoveHighlight(int index);
  std::optional<Edge> HiddenEdge(int index) const;
  void TurnPage(int direction);
  void Step(int direction);
  void Pick(int index);

  CView& viewport_;
  CView& column_;
  std::vector<COptionItemBase*> rows_;
  int current_ = 0;
  int highlighted_ = 0;

  PerLook<gfx::Colour> row_text_;
  PerLook<gfx::Colour> row_background_;
  int row_height_ = 0;  // At least.
  bool fit_rows_ = true;
  int viewport_height_ = 0;  // Unless it fits the rows.
  bool highlight_needs_focus_ = false;
  bool dismiss_on_outside_press_ = false;
};

}  // namespace gui
