#include "gui/widgets/picker.h"

#include <algorithm>
#include <utility>

#include "gui/core/focus_manager.h"
#include "gui/core/layout_scale.h"
#include "gui/core/update_list.h"
#include "gui/widgets/labels.h"
#include "gui/widgets/widget_words.h"
#include "platform/base/calendar.h"
#include "platform/base/format.h"

namespace gui {
namespace {

enum DateField : size_t { kDay, kMonth, kYear };
enum TimeField : size_t { kHour, kMinute, kSecond };

constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2100;
constexpr int kMonths = 12;
constexpr int kLastHour = 23;
constexpr int kLastMinute = 59;

// A step button is as wide as its field.
constexpr int StepButtonHeight(int field_height) { return field_height * 2 / 3; }

}  // namespace

CPicker::CPicker(CView& parent)
    : CItemWidget(parent),
      label_(AddLineLabel(GetContentView())),
      popup_(GetContentView().AddChild()),
      flow_(popup_.SetLayout<CFlowLayout>()) {
  popup_.SetVisible(false);
}

void CPicker::EnsurePopupParts() {
  if (set_ != nullptr) return;
  for (size_t i = 0; i < kFields; ++i) up_[i] = &AddButton([this, i] { StepByPointer(i, 1); });
  for (CTextLabel*& label : field_labels_) {
    label = &AddLineLabel(popup_);
    SetTextHAlign(*label, Align::kCentre);
  }
  for (size_t i = 0; i < kFields; ++i) down_[i] = &AddButton([this, i] { StepByPointer(i, -1); });
  set_ = &AddButton([this] { CommitPicker(); });
  cancel_ = &AddButton([this] { CancelPicker(); });
  StylePopupParts();
  UpdateStateColours();
}

CItemButton& CPicker::AddButton(std::function<void()> action) {
  CItemButton& button = Create<CItemButton>(popup_);
  button.MakePartOf(*this, [action = std::move(action)](const WidgetReport& report) {
    if (report.event == WidgetEvent::kActivated) action();
  });
  return button;
}

const Text& CPicker::GetText() const { return label_.GetText(); }

CView& CPicker::GetChildHost() { return label_.GetView(); }

std::array<CView*, CPicker::kFields> CPicker::FieldViews() const {
  std::array<CView*, kFields> views{};
  std::ranges::transform(field_labels_, views.begin(), [](CTextLabel* label) { return &label->GetView(); });
  return views;
}

void CPicker::ReadAttributes(const Layout& layout) {
  StyleLabel(label_);
  if (const auto align = layout.Get(attr::LabelAlign)) SetTextVAlign(label_, *align);
  layout.Apply(attr::LabelX, label_.GetView(), &CView::SetX);
  layout.Read(attr::LabelRightInset, right_inset_);
  layout.Read(attr::Height, closed_height_);
  layout.Read(attr::FieldWidth, field_width_);
  layout.Read(attr::FieldHeight, field_height_);

  if (const auto x = layout.Get(attr::PaddingX)) flow_.margin.x = ScaleX(*x);
  if (const auto y = layout.Get(attr::PaddingY)) flow_.margin.y = ScaleY(*y);
  if (const auto x = layout.Get(attr::GapX)) flow_.spacing.x = ScaleX(*x);
  if (const auto y = layout.Get(attr::GapY)) flow_.spacing.y = ScaleY(*y);
  popup_layout_ += layout;
  if (set_ != nullptr) StylePopupParts();
}

void CPicker::StylePopupParts() {
  const Layout& layout = popup_layout_;
  const Layout step = Size(field_width_, StepButtonHeight(field_height_));
  for (size_t i = 0; i < kFields; ++i) {
    up_[i]->ApplyAttributes(step + layout.Renamed(attr::StepUpImage, attr::Image));
    down_[i]->ApplyAttributes(step + layout.Renamed(attr::StepDownImage, attr::Image));
    StyleLabel(*field_labels_[i]);
    field_labels_[i]->GetView().SetSize(field_width_, field_height_);
  }
  // Two buttons share the width of the three fields.
  const Layout answer = Size((static_cast<int>(kFields) * field_width_ + flow_.spacing.x) / 2, field_height_) +
                        layout.Only(attr::TextColour, attr::Font, attr::TextSize);
  set_->ApplyAttributes(answer + layout.Renamed(attr::SetImage, attr::Image));
  cancel_->ApplyAttributes(answer + layout.Renamed(attr::CancelImage, attr::Image));
}

void CPicker::OnValueChanged() {
  if (GetBoundValue().empty()) return;
  label_.SetText(ValueToText(GetBoundValue(), value_kind()));
  Rearrange();
}

void CPicker::ArrangeParts() {
  if (IsOpen()) return ArrangePopup();

  CView& text = label_.GetView();
  const bool empty = GetText().empty();
  if (FitsWidth()) GetView().SetWidth(empty ? 0 : text.GetX() + TextWidth(label_) + right_inset_ + 2 * padding().x);
  if (closed_height_ > 0 && !FitsHeight()) {
    GetView().SetHeight(closed_height_);
  } else {
    GetView().SetHeight(empty ? 0 : TextHeight(label_, content_width()) + 2 * padding().y);
  }
  text.SetSize(std::max(content_width() - text.GetX() - right_inset_, 0), content_height());
}

void CPicker::ArrangePopup() {
  // Just wide enough for three fields, so that the flow breaks its rows between the columns' buttons.
  popup_.SetWidth(flow_.margin.x + static_cast<int>(kFields) * (field_width_ + flow_.spacing.x));
  popup_.Relayout();
  popup_.SetHeight(flow_.GetContentHeight());
  SetContentHeight(popup_.GetHeight());
}

void CPicker::UpdateStateColours() {
  label_.GetView().SetForegroundColour(TextColour());
  if (set_ == nullptr) return;
  for (size_t i = 0; i < kFields; ++i) {
    CView& field = field_labels_[i]->GetView();
    field.SetShadowEnabled(i == selected_);
    field.SetForegroundColour(style().text.Nearest(i == selected_ ? Look::kFocused : Look::kNormal));
    field.SetBackgroundColour(style().fill.Nearest(i == selected_ ? Look::kFocused : Look::kNormal));
  }
}

void CPicker::OpenPicker() {
  const auto alive = KeepAlive();
  EnsurePopupParts();
  Report({WidgetEvent::kPickerOpened});
  fields_ = ReadFields(GetBoundValue().time() ? *GetBoundValue().time() : uefi::Time{});
  ShowFields();
  // The language may have changed since the last time.
  set_->SetText(Words().set);
  cancel_->SetText(Words().cancel);
  label_.GetView().SetVisible(false);
  popup_.SetVisible(true);
  Rearrange();
  CFocusManager::Instance().InsertFocusablesAfter(GetView(), FieldViews());
  SelectField(0);
  // A picker low on a page unfolds below its edge: the list around it scrolls until Set and Cancel show too.
  CUpdateList::Instance().Flush();
  const Weak<CView> focused = std::exchange(LastFocusedView(), &GetView());
  GetView().NotifyAncestor(NotifyCode::kReveal);
  LastFocusedView() = focused;
}

void CPicker::ClosePicker() {
  if (!IsOpen()) return;
  popup_.SetVisible(false);
  label_.GetView().SetVisible(true);
  Rearrange();
  CFocusManager::Instance().SetFocus(GetView());
  CFocusManager::Instance().RemoveFocusables(FieldViews());
  Report({WidgetEvent::kPickerClosed});
}

void CPicker::SelectField(size_t field) {
  selected_ = field;
  CFocusManager::Instance().SetFocus(field_labels_[field]->GetView());
  UpdateStateColours();
}

// A value outside the range, as the clock may give, counts on without wrapping.
void CPicker::StepField(size_t field, int direction) {
  const auto [first, last] = RangeOf(field, fields_);
  int& value = fields_[field];
  if (direction > 0) {
    value = value == last ? first : value + 1;
  } else {
    value = value == first || value == 0 ? last : value - 1;
  }
  Reconcile(fields_);
  ShowFields();
}

// The keys go on with the field that the pointer stepped.
void CPicker::StepByPointer(size_t field, int direction) {
  SelectField(field);
  StepField(field, direction);
}

void CPicker::ShowFields() {
  for (size_t i = 0; i < kFields; ++i) field_labels_[i]->SetText(Format(u"%02d", fields_[i]));
}

void CPicker::CommitPicker() {
  uefi::Time time = GetBoundValue().time() ? *GetBoundValue().time() : uefi::Time{};
  Reconcile(fields_);
  WriteFields(fields_, time);
  SetBoundValue(time);
  Report({WidgetEvent::kActivated, time});
  ClosePicker();
}

void CPicker::CancelPicker() {
  Report({WidgetEvent::kActivated});
  ClosePicker();
}

bool CPicker::OnKey(KeyAction action) {
  if (IsOpen()) return OnKeyWhileOpen(action);
  if (action != KeyAction::kEnter) return CItemWidget::OnKey(action);
  if (!IsInteractive()) return false;
  OpenPicker();
  return true;
}

// The focus stays within the popup until it closes: the page would otherwise go on with a popup left open.
bool CPicker::OnKeyWhileOpen(KeyAction action) {
  switch (action) {
    case KeyAction::kLeft:
    case KeyAction::kShiftTab:
      SelectField((selected_ + kFields - 1) % kFields);
      return true;
    case KeyAction::kRight:
    case KeyAction::kTab:
      SelectField((selected_ + 1) % kFields);
      return true;
    case KeyAction::kUp:
    case KeyAction::kDown:
      StepField(selected_, action == KeyAction::kUp ? 1 : -1);
      return true;
    case KeyAction::kEnter:
      CommitPicker();
      return true;
    case KeyAction::kEscape:
      ClosePicker();
      return true;
    case KeyAction::kHome:
    case KeyAction::kEnd:
    case KeyAction::kPageUp:
    case KeyAction::kPageDown:
      return true;
    default:
      return false;
  }
}

void CPicker::OnReleaseElsewhere(const PointerEvent& event) {
  if (IsInteractive() && event.hit && !event.hit->IsInside(GetView())) ClosePicker();
}

CDatePicker::CDatePicker(CView& parent) : CPicker(parent) { style().text[Look::kNormal] = gfx::kWhite; }

CPicker::Fields CDatePicker::ReadFields(const uefi::Time& time) const { return {time.day, time.month, time.year}; }

void CDatePicker::WriteFields(const Fields& fields, uefi::Time& time) const {
  time.day = static_cast<uint8_t>(fields[kDay]);
  time.month = static_cast<uint8_t>(fields[kMonth]);
  time.year = static_cast<uint16_t>(fields[kYear]);
}

CPicker::FieldRange CDatePicker::RangeOf(size_t field, const Fields& fields) const {
  if (field == kYear) return {kFirstYear, kLastYear};
  return {1, field == kMonth ? kMonths : DaysInMonth(fields[kYear], fields[kMonth])};
}

void CDatePicker::Reconcile(Fields& fields) const {
  fields[kDay] = std::min(fields[kDay], DaysInMonth(fields[kYear], fields[kMonth]));
}

CPicker::Fields CTimePicker::ReadFields(const uefi::Time& time) const { return {time.hour, time.minute, time.second}; }

void CTimePicker::WriteFields(const Fields& fields, uefi::Time& time) const {
  time.hour = static_cast<uint8_t>(fields[kHour]);
  time.minute = static_cast<uint8_t>(fields[kMinute]);
  time.second = static_cast<uint8_t>(fields[kSecond]);
}

CPicker::FieldRange CTimePicker::RangeOf(size_t field, const Fields&) const {
  return {0, field == kHour ? kLastHour : kLastMinute};
}

}  // namespace gui
