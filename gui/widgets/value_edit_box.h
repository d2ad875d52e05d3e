// The one-line entry field for a number, a text or a password. Enter commits what was typed.
#pragma once

#include <cstdint>

#include "gui/widgets/item_widget.h"

namespace gui {

// For an owner that is told of a commit: whether '+' or '-' caused it, in place of Enter.
inline constexpr uint64_t kCommittedByPlus = 1 << 0;
inline constexpr uint64_t kCommittedByMinus = 1 << 1;
uint64_t TextCommitFlags();

class CValueEditBox final : public CItemWidget {
 public:
  explicit CValueEditBox(CView& parent);
  ~CValueEditBox() override;

  // As it stands in the box, so masked for a password.
  Text GetShownText() const;

  CView& GetChildHost() override;
  void UpdateStateColours() override;
  void OnClick(const PointerEvent& event) override;
  void OnReleaseElsewhere(const PointerEvent& event) override;
  void OnFocusLost() override;
  bool OnKey(KeyAction action) override;

 private:
  void ReadAttributes(const Layout& layout) override;
  void OnValueChanged() override;
  void ArrangeParts() override;

  bool IsMasked() const { return value_kind() == ValueKind::kPassword; }
  NumberLimits number_limits() const { return data<NumberLimits>() ? *data<NumberLimits>() : NumberLimits(); }
  TextLimits LengthLimits() const;
  void SetValueText(TextView text);
  void DiscardTyping();

  bool EditBoxOnKey(KeyAction action);
  bool Type(KeyAction action);
  bool TypeMasked(KeyAction action, char16_t character);
  bool TypeSpace();
  bool Erase();
  bool OnPlusOrMinus(KeyAction action);
  void StepNumber(bool up);

  bool Commit();
  void CommitIfLeft();
  void CommitNumber();
  void CommitText();
  bool CommitPassword();

  CTextLabel& label_;
  Text value_text_;  // Of the bound value, or of what was last committed.
  Text edit_text_;
  TextLimits lengths_;  // A maximum of 0 means that nothing can be typed.
  bool edited_ = false;
  bool commit_on_leave_ = false;
};

}  // namespace gui
