#include "gui/widgets/option_list.h"

#include <algorithm>

#include "gui/containers/scroll_bar.h"
#include "gui/widgets/option_text.h"

namespace gui {
namespace {

constexpr int kRim = 4;  // Between the edge of the view and the rows; the frame is drawn in it.

}  // namespace

COptionList::COptionList(CView& parent)
    : CItemWidget(parent),
      viewport_(Create<CScrollBar>(GetContentView(), Axes::kVertical).GetView()),
      column_(viewport_.AddChild()) {
  static_cast<CScrollBar*>(viewport_.GetComponent())->SetContent(column_);
  viewport_.SetPosition({kRim, kRim});
  ShowFrame(true);
  SetFrameColours(gfx::kWhite, gfx::kBlack);
}

void COptionList::ReadAttributes(const Layout& layout) {
  layout.Read(attr::FitRows, fit_rows_);
  layout.Read(attr::RowHeight, row_height_);
  layout.Read(attr::HighlightNeedsFocus, highlight_needs_focus_);
  layout.Read(attr::Height, viewport_height_);
  layout.Read(attr::DismissOnOutsidePress, dismiss_on_outside_press_);
  layout.Read(attr::ListTextColour, style().text);
  layout.Read(attr::ListBackground, style().background);
  layout.Read(attr::RowTextColour, row_text_);
  layout.Read(attr::RowBackground, row_background_);
  FillRows();
}

void COptionList::OnDataChanged() {
  const Options* options = data<Options>();
  SetRowCount(options ? CountChoices(*options) : 0);
  FillRows();
  Rearrange();
  Highlight(std::min(highlighted_, GetRowCount() - 1));
}

void COptionList::OnValueChanged() {
  if (GetBoundValue().empty() || value_kind() != ValueKind::kOneOf || GetBoundValue().number() >= rows_.size()) return;
  current_ = static_cast<int>(GetBoundValue().number());
  ShowCurrent();
}

void COptionList::SetRowCount(size_t count) {
  for (; rows_.size() > count; rows_.pop_back()) rows_.back()->GetView().RemoveFromParent();
  while (rows_.size() < count) {
    COptionItemBase& row = Create<COptionItemBase>(column_);
    row.SetValueKind(ValueKind::kText);
    row.SetAction([this, index = GetRowCount()] { Pick(index); });
    rows_.push_back(&row);
  }
}

Layout COptionList::RowLayout() const {
  Layout layout = attr::Font(style().font) + attr::TextSize(style().text_size) + attr::Width(column_.GetWidth()) +
                  attr::FixedHeight(row_height_);
  for (const Look look : kLooks) {
    layout += attr::TextColour.In(look, row_text_[look] ? row_text_[look] : style().text[look]);
    layout += attr::Background.In(look, row_background_[look] ? row_background_[look] : style().background[look]);
  }
  return layout;
}

void COptionList::FillRows() {
  const Layout plain = RowLayout();
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Text& option = data<Options>()->entries[i];
    const std::optional<ColouredText> coloured = ParseColouredOption(option);
    rows_[i]->ApplyAttributes(
        coloured ? plain + attr::TextColour(coloured->colour) + attr::Background(coloured->background) : plain);
    rows_[i]->SetBoundValue(coloured ? coloured->text : TextView(option));
  }
}

void COptionList::ArrangeParts() {
  const int width = std::max(content_width() - 2 * kRim, 0);
  int height = 0;
  int visible_height = 0;
  for (int i = 0; i < GetRowCount(); ++i) {
    CView& row = rows_[i]->GetView();
    row.SetWidth(width);
    row.SetY(height);
    height += row.GetHeight();
    if (i < kMostVisibleRows) visible_height = height;
  }
  if (!fit_rows_ || visible_height == 0) visible_height = viewport_height_;

  SetContentHeight(visible_height + 2 * kRim);
  viewport_.SetSize(width, visible_height);
  column_.SetSize(width, height);
  column_.SetY(std::clamp(column_.GetY(), std::min(visible_height - height, 0), 0));
}

// The frame has one look, and so have the rows but for the highlighted and the hovered one.
void COptionList::UpdateStateColours() { Highlight(highlighted_); }

void COptionList::Highlight(int index) {
  if (highlighted_ < GetRowCount() && highlighted_ != index) rows_[highlighted_]->SetHighlighted(false);
  highlighted_ = std::max(index, 0);
  if (highlighted_ < GetRowCount()) rows_[highlighted_]->SetHighlighted(IsFocused() || !highlight_needs_focus_);
}

std::optional<CWidget::Edge> COptionList::HiddenEdge(int index) const {
  return CutOffEdge(rows_[index]->GetView(), viewport_, Orientation::kVertical);
}

void COptionList::ShowCurrent() {
  if (rows_.empty()) return;
  Highlight(std::min(current_, GetRowCount() - 1));
  StopMoving();
  if (const auto edge = HiddenEdge(highlighted_)) {
    AlignChildVertically(column_, rows_[highlighted_]->GetView(), viewport_, 0, *edge);
  }
}

void COptionList::MoveHighlight(int index) {
  if (rows_.empty()) return;
  Highlight(std::clamp(index, 0, GetRowCount() - 1));
  // A scroll that is still under way might carry the row out of sight again.
  StopMoving();
  if (const auto edge = HiddenEdge(highlighted_)) {
    AnimateChildIntoView(column_, rows_[highlighted_]->GetView(), viewport_, 0, Orientation::kVertical, *edge);
  }
}

// Goes to the far end of the page that begins with the first row out of sight.
void COptionList::TurnPage(int direction) {
  const Edge edge = direction < 0 ? Edge::kStart : Edge::kEnd;
  for (int i = highlighted_; i >= 0 && i < GetRowCount(); i += direction) {
    if (HiddenEdge(i) == edge) return MoveHighlight(i + direction * (kMostVisibleRows - 1));
  }
}

void COptionList::Step(int direction) {
  if (rows_.empty()) return;
  current_ = (highlighted_ + direction + GetRowCount()) % GetRowCount();
  MoveHighlight(current_);
  Pick(current_);
}

void COptionList::Pick(int index) { ReportIfEnabled({WidgetEvent::kActivated, index}); }

bool COptionList::OnKey(KeyAction action) {
  switch (action) {
    case KeyAction::kEnter:
      if (!rows_.empty()) Pick(highlighted_);
      return true;
    case KeyAction::kEscape:
      ShowCurrent();
      ReportIfEnabled({WidgetEvent::kDismissed});
      return true;
    case KeyAction::kUp:
    case KeyAction::kDown:
      MoveHighlight(highlighted_ + (action == KeyAction::kUp ? -1 : 1));
      return true;
    case KeyAction::kHome:
    case KeyAction::kEnd:
      MoveHighlight(action == KeyAction::kHome ? 0 : GetRowCount() - 1);
      return true;
    case KeyAction::kPageUp:
    case KeyAction::kPageDown:
      TurnPage(action == KeyAction::kPageUp ? -1 : 1);
      return true;
    case KeyAction::kPlus:
    case KeyAction::kMinus:
      Step(action == KeyAction::kPlus ? 1 : -1);
      return true;
    case KeyAction::kTab:
      return CItemWidget::OnKey(action);
    default:
      return false;
  }
}

void COptionList::OnReleaseElsewhere(const PointerEvent& event) {
  const bool on_own_row = event.hit && event.hit->IsInside(GetView());
  if (dismiss_on_outside_press_ && !on_own_row) ReportIfEnabled({WidgetEvent::kDismissed});
}

}  // namespace gui
