// A date or a time as one line of text. Enter unfolds it into three fields, which the arrow keys or buttons step.
#pragma once

#include <array>
#include <cstddef>

#include "gui/layouts/flow_layout.h"
#include "gui/widgets/item_button.h"

namespace gui {

class CPicker : public CItemWidget {
 public:
  static constexpr size_t kFields = 3;

  const Text& GetText() const;
  bool IsOpen() const { return popup_.IsVisible(); }

  CView& GetChildHost() override;
  void UpdateStateColours() override;
  bool OnKey(KeyAction action) override;
  void OnReleaseElsewhere(const PointerEvent& event) override;
  void OnClick(const PointerEvent& /*event*/) override {}
  void OnPointerEnter(const PointerEvent& /*event*/) override {}
  void OnPointerLeave(const PointerEvent& /*event*/) override {}

 protected:
  using Fields = std::array<int, kFields>;
  struct FieldRange {
    int first;
    int last;
  };

  explicit CPicker(CView& parent);

  virtual Fields ReadFields(const uefi::Time& time) const = 0;
  virtual void WriteFields(const Fields& fields, uefi::Time& time) const = 0;
  virtual FieldRange RangeOf(size_t field, const Fields& fields) const = 0;
  // Makes the fields agree with each other.
  virtual void Reconcile(Fields& /*fields*/) const {}

 private:
  void ReadAttributes(const Layout& layout) override;
  void OnValueChanged() override;
  void ArrangeParts() override;
  void ArrangePopup();
  // The popup's parts are made when it first opens: most pickers are only looked at.
  void EnsurePopupParts();
  void StylePopupParts();
  CItemButton& AddButton(std::function<void()> action);
  std::array<CView*, kFields> FieldViews() const;

  void OpenPicker();
  void ClosePicker();
  void SelectField(size_t field);
  void StepField(size_t field, int direction);
  void StepByPointer(size_t field, int direction);
  void ShowFields();
  void CommitPicker();
  void CancelPicker();
  bool OnKeyWhileOpen(KeyAction action);

  CTextLabel& label_;
  CView& popup_;
  CFlowLayout& flow_;
  std::array<CItemButton*, kFields> up_{};
  std::array<CTextLabel*, kFields> field_labels_{};
  std::array<CItemButton*, kFields> down_{};
  CItemButton* set_ = nullptr;
  CItemButton* cancel_ = nullptr;
  Layout popup_layout_;  // All that was applied, for the parts.

  Fields fields_{};
  size_t selected_ = 0;
  int field_width_ = 0;
  int field_height_ = 0;
  int right_inset_ = 0;
  int closed_height_ = 0;
};

// Its fields are the day, the month and the year.
class CDatePicker final : public CPicker {
 public:
  explicit CDatePicker(CView& parent);

 private:
  Fields ReadFields(const uefi::Time& time) const override;
  void WriteFields(const Fields& fields, uefi::Time& time) const override;
  FieldRange RangeOf(size_t field, const Fields& fields) const override;
  void Reconcile(Fields& fields) const override;
};

class CTimePicker final : public CPicker {
 public:
  explicit CTimePicker(CView& parent) : CPicker(parent) {}

 private:
  Fields ReadFields(const uefi::Time& time) const override;
  void WriteFields(const Fields& fields, uefi::Time& time) const override;
  FieldRange RangeOf(size_t field, const Fields& fields) const override;
};

}  // namespace gui
