// A field that shows the choice of a one-of question, and opens a list of the options. It reports the list's pick.
#pragma once

#include <optional>
#include <vector>

#include "gui/widgets/item_button.h"
#include "gui/widgets/option_list.h"

namespace gui {

// False while any drop-down is open. Binding its options anew would then take the highlight from under the user.
bool DropDownClosed();

class CDropDownItem final : public CItemWidget {
 public:
  explicit CDropDownItem(CView& parent);

  const Text& GetText() const;
  bool IsOpen() const { return list_.GetView().IsVisible(); }
  const COptionList& GetList() const { return list_; }

  CView& GetChildHost() override;
  void SetState(WidgetState state) override;
  // Opens the list, or closes it.
  void Activate() override;
  void UpdateStateColours() override;

  void OnClick(const PointerEvent& event) override;
  void OnReleaseElsewhere(const PointerEvent& event) override;
  void OnFocusLost() override;
  bool OnKey(KeyAction action) override;
  void OnNotify(NotifyCode /*code*/) override {}

 private:
  // A view that was raised for the list to cover its neighbours, and the siblings that go back on top of it afterwards.
  struct Raised {
    Weak<CView> view;
    std::vector<Weak<CView>> followers;
  };

  void ReadAttributes(const Layout& layout) override;
  void OnDataChanged() override;
  void OnValueChanged() override;
  void ArrangeParts() override;
  void ShowChoice(const Options& options, TextView entry);
  void ShowFrameParts();

  void Open();
  void Close();
  void BindList();
  void PlaceList();
  void Raise(CView& view);
  void RestoreOrder();
  void OnListReport(const WidgetReport& report);

  CTextLabel& label_;
  CItemButton& button_;
  COptionList& list_;
  std::vector<Raised> raised_;

  int right_inset_ = 0;
  bool keep_on_screen_ = true;

  // What the option texts ask for in place of the layout's colours; 0 for none.
  gfx::Colour coded_text_ = 0;
  gfx::Colour coded_fill_ = 0;
  bool shows_status_ = false;
  // What the layout gives the field's frame.
  struct {
    bool shadow = true;
    bool border = true;
  } framed_;
};

}  // namespace gui
