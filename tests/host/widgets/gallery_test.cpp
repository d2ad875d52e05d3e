// Every widget in each of its looks, held against pictures that somebody has looked at. After a deliberate change, look
// at the new pictures in the build's "screenshots" folder and copy them to tests/data.
#include <cstdlib>
#include <string>

#include "board/screen_keyboard/screen_keyboard.h"
#include "gui/containers/drag_list.h"
#include "gui/containers/flow_container.h"
#include "gui/containers/horizontal_list_container.h"
#include "gui/containers/slide_out_container.h"
#include "gui/containers/tree_node_container.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/core/soft_pointer.h"
#include "gui/fan/curve_preview.h"
#include "gui/fan/fan_curve_container.h"
#include "gui/image/image_decoder.h"
#include "gui/widgets/busy_indicator.h"
#include "gui/widgets/clock.h"
#include "gui/widgets/divider.h"
#include "gui/widgets/drop_down_item.h"
#include "gui/widgets/gauge_dial.h"
#include "gui/widgets/icon_text_button.h"
#include "gui/widgets/image_button.h"
#include "gui/widgets/image_item.h"
#include "gui/widgets/image_toggle_button.h"
#include "gui/widgets/item_button.h"
#include "gui/widgets/picker.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/toggle_switch.h"
#include "gui/widgets/value_bar.h"
#include "gui/widgets/value_edit_box.h"
#include "tests/host/support/test_files.h"
#include "tests/host/widgets/widget_test.h"

namespace gui {
namespace {

using enum ValueKind;

constexpr uefi::Time kNoon = {2024, 3, 15, 12, 0, 0};

// Sets widgets out on the page, puts them into their looks by calling their handlers directly, and
// compares the whole screen with a stored picture. Because the handlers bypass the focus manager
// and the pointer, one picture can show several focused or hovered widgets at once.
class Gallery : public WidgetTest {
 protected:
  // The cursor would otherwise be part of every picture.
  Gallery() { CDesktop::Instance().GetCursorView().SetVisible(false); }

  template <typename Widget>
  Widget& Show(const Layout& layout, ValueKind kind = kNone, Value value = {}, WidgetData data = {}) {
    return ShowIn<Widget>(page, layout, kind, std::move(value), std::move(data));
  }

  template <typename Widget>
  Widget& ShowIn(CView& parent, const Layout& layout, ValueKind kind = kNone, Value value = {}, WidgetData data = {}) {
    Widget& widget = AddOwned<Widget>(layout, &parent);
    Bind(widget, kind, std::move(value), std::move(data));
    return widget;
  }

  // The looks of a container follow the item within it: normal, focus inside, pointer inside, and all disabled.
  static void ShowLooks(std::span<CWidget* const, 4> containers, std::span<CWidget* const, 4> items) {
    // Only the items are told about the focus and the pointer. The containers have to notice by
    // themselves, which is what these pictures are meant to show.
    items[1]->OnFocusGained();
    items[2]->OnPointerEnter({});
    containers[3]->SetState(WidgetState::kDisabled);
    DisableChildren(*containers[3]);
  }

  static void DisableChildren(CWidget& container) {
    // This reaches direct children only, and skips views that have no widget behind them.
    for (CView& item : container.GetChildHost().Children()) {
      if (CWidget* widget = WidgetOf(&item)) widget->SetState(WidgetState::kDisabled);
    }
  }

  // Normal, focused, hovered and disabled, side by side.
  template <typename Widget>
  std::array<Widget*, 4> Row(const Layout& layout, ValueKind kind = kNone, Value value = {}, WidgetData data = {}) {
    // The caller's layout is added last, so it wins over the default size: Size(140, 35) replaces
    // 226 by 28. Kind, value and data are copied rather than moved, as all four widgets need them.
    std::array<Widget*, 4> row{};
    for (int i = 0; i < 4; ++i)
      row[i] = &Show<Widget>(At(24 + 250 * i, y_) + Size(226, 28) + layout, kind, value, data);
    row[1]->OnFocusGained();
    row[2]->OnPointerEnter({});
    row[3]->SetState(WidgetState::kDisabled);
    // The height is read from the finished widget because the layout may have changed it. A row 28
    // high moves the next one down by 40, a row 35 high by 47.
    y_ += row[0]->GetView().GetHeight() + 12;
    return row;
  }

  void StartRowsAt(int y) { y_ = y; }

  // The screenshot is taken before anything is compared, so a new picture exists even when the
  // reference is absent or differs. A failed ASSERT leaves only this function, and the calling
  // test goes on with its cleanup.
  void ExpectPicture(const std::string& name) {
    Screenshot(name);
    const Result<gfx::Bitmap> reference = DecodeImage(support::ReadFixture(name + ".png"));
    ASSERT_TRUE(reference);
    // The loop below uses one index for both pictures, so it must not start unless they have
    // equally many pixels.
    ASSERT_EQ(reference->pixels().size(), firmware.screen.pixels().size());
    // Another version of the rasterisers may shade an edge a little differently.
    constexpr int kTolerance = 48;
    int differing = 0;
    for (size_t i = 0; i < reference->pixels().size(); ++i) {
      // A channel may be off by exactly the tolerance: 100 against 148 passes, 100 against 149
      // does not.
      const auto off = [&](auto channel) {
        return std::abs(channel(reference->pixels()[i]) - channel(firmware.screen.pixels()[i])) > kTolerance;
      };
      // The three results are joined before they are added, so a pixel counts once however many of
      // its channels differ.
      differing += off(gfx::RedOf) || off(gfx::GreenOf) || off(gfx::BlueOf);
    }
    EXPECT_EQ(differing, 0);
  }

 private:
  int y_ = 16;
};

TEST_F(Gallery, Looks) {
  const Layout gear = attr::IconSize(18) + attr::Icon(art::kGear) + attr::Icon.WhileActive(art::kGearActive);
  Row<CTextItem>(theme::kLabel + theme::kRowHighlight + attr::MarginX(10), kText, u"Processor frequency");
  Row<CItemButton>(theme::kDialogButton + attr::Height(35), kText, u"Save changes");
  Row<CItemButton>(theme::kDialogButton + Size(140, 35), kText, u"Änderungen verwerfen");
  Row<CItemButton>(theme::kFlatButton + gear + attr::IconPlace(IconPlacement::kLeft) + attr::FitFace(true), kText,
                   u"Search(F9)");
  Row<CItemButton>(theme::kFlatButton + gear + attr::IconPlace(IconPlacement::kAbove) + attr::TextWidth(90), kText,
                   u"Settings");
  Row<CIconTextButton>(theme::kRemovableRow, kText, u"Memory frequency");
  Row<COptionItem>(theme::kLabel + theme::kRowHighlight, kText, u"Deutsch");
  Row<CValueEditBox>(theme::kEditBox, kUint16, 3200, NumberLimits{0, 9999, 1});
  Row<CValueEditBox>(theme::kEditBox, kPassword, u"secret", TextLimits{0, 20});
  Row<CDropDownItem>(theme::kDropDown, kOneOf, 1, Options{{u"Auto", u"Enabled"}});
  Row<CToggleSwitch>(theme::kSwitch, kCheckbox, 1);
  Row<CToggleSwitch>(theme::kSwitch + attr::Labels(ToggleLabels::kPwmDc), kCheckbox, 0);
  Row<CImageToggleButton>(theme::kCheckBox);
  // Selecting comes after Row has set the looks, so this row shows the selected picture in each of
  // them, the disabled one included.
  for (CImageToggleButton* box : Row<CImageToggleButton>(theme::kCheckBox)) box->SetSelected(true);
  Row<CImageItem>(Size(20, 20) + attr::Image(art::kDropDownArrow) + attr::Image.Hovered(art::kDropDownArrowActive) +
                  attr::Image.Disabled(art::kDropDownArrowDisabled));
  Row<CDatePicker>(theme::kPicker, kDate, kNoon);
  Row<CValueBar>(theme::kProgressBar + attr::Height(12), kInt64, 60);
  Row<CClock>(theme::kClock);
  ExpectPicture("gallery_looks");
}

TEST_F(Gallery, PopupsAndDisplays) {
  Show<CTextItem>(Box(24, 16, 400, 30) + theme::kTitle, kText, u"Popups and displays");
  Show<CDivider>(Box(24, 46, 976, 10) + theme::kDivider);
  Show<COptionList>(Box(300, 70, 226, 300) + theme::kOptionList, kOneOf, 1,
                    Options{{u"English", u"Русский", u"Français", u"[:C:07:FFFF0037:00000000]Warning",
                             u"An option with a text too long for one line"}});
  Show<CDropDownItem>(Box(300, 230, 226, 28) + theme::kDropDown, kOneOf, 0,
                      Options{{u"a", u"b", u"[:X:06:R----]Locked"}});
  // Enter goes straight to each picker without moving the focus, so both can stand open in the
  // same picture.
  Show<CDatePicker>(Box(560, 70, 200, 28) + theme::kPicker, kDate, kNoon).OnKey(KeyAction::kEnter);
  Show<CTimePicker>(Box(790, 70, 200, 28) + theme::kPicker, kTime, kNoon).OnKey(KeyAction::kEnter);

  Show<CGaugeDial>(At(24, 380) + theme::kGauge, kUint16, 640);
  Show<CBusyIndicator>(Box(300, 400, 31, 31));
  Show<CBusyIndicator>(Box(350, 400, 31, 31)).SetStillImage(art::kFanStopped);
  Show<CImageButton>(Box(400, 406, 18, 18) + attr::Image(art::kGear));
  Show<CTextBox>(Box(300, 460, 92, 27) + attr::Image(art::kPickerButton) + attr::TextSize(12), kBadge, u"1.200V");

  CView& tree = Show<CVerticalListContainer>(Box(560, 380, 300, 120)).GetChildHost();
  for (const TextView name : {u"Processor", u"Memory", u"Storage", u"Network", u"Boot"}) {
    auto& node = AddOwned<CTreeNodeContainer>(attr::Width(280) + theme::kTreeNode + attr::Expandable(true), &tree);
    Bind(node, kText, name);
    Bind(AddOwned<CTreeNodeContainer>(attr::Width(260) + theme::kTreeNode, &node.GetChildHost()), kText, u"Frequency");
    // Every node gets a child, but only this one is opened and focused. The others show how a
    // closed node that could be expanded looks.
    if (name != u"Memory") continue;
    node.Expand();
    node.OnFocusGained();
  }

  // The box ends at y 98, so the pointer at y 225 is well below it, where the opened list of
  // twelve entries is. It is opened after the rest of the page has been built.
  auto& drop_down = Show<CDropDownItem>(Box(24, 70, 250, 28) + theme::kDropDown, kOneOf, 2, Numbered(12));
  drop_down.Activate();
  Play({sim::MoveTo(100, 225)});
  ExpectPicture("gallery_popups");
}

TEST_F(Gallery, FanCurves) {
  // The layout below passes on the address of this profile, so the editors and previews are all
  // given the same one. Its silent and manual curves differ clearly, which makes it visible in the
  // picture which of them is drawn.
  uefi::FanCurveProfile profile{.mode = uefi::FanMode::kSilent,
                                .silent = {{70, 140, 177, 212, 236}, {114, 57, 0, 0, 0}},
                                .manual = {{0, 99, 223, 347, 371}, {197, 172, 123, 25, 0}}};
  const Layout graph =
      attr::Background(theme::kField) + attr::CurveProfile(&profile) + attr::CurveOffsetX(10) + attr::CurveOffsetY(10);
  // The return type is spelled as a reference so that the caller works on the widget on the page.
  const auto editor = [&](int x, int y) -> auto& { return Show<CFanCurveContainer>(Box(x, y, 500, 266) + graph); };
  editor(8, 8).SetFanCurveMode(uefi::FanMode::kSilent);
  auto& edited = editor(516, 8);
  edited.OnFocusGained();
  // With the graph offset of 10, this is exactly where the middle point lies: 223 + 10 and 123 +
  // 10. The points set on the next line keep that one in place and move only its neighbours, so
  // the pointer is still on it.
  edited.OnPointerEnter({233, 133});
  edited.SetFanCurvePoints({{0, 150, 223, 300, 371}, {197, 190, 123, 60, 0}});
  editor(8, 282).SetState(WidgetState::kDisabled);
  auto& held = editor(516, 282);
  held.SetStops(true);
  // Enter picks a point up, and nothing puts it down again, so the picture shows the editor in the
  // middle of a move.
  held.OnKey(KeyAction::kEnter);

  constexpr CurveDisplay kCurve{.shows_curve = true}, kHistory{.full_scale = 100};
  Show<CCurvePreview>(Box(8, 570, 256, 163) + graph + attr::CurveStyle(&kCurve));
  auto& history = Show<CCurvePreview>(Box(280, 570, 200, 80) + graph + attr::CurveStyle(&kHistory));
  // The samples rise from 50 to 110 at i = 120 and fall to 81 at the end. The peak lies above the
  // full scale of 100, so the picture also covers values that do not fit.
  for (int i = 0; i < 180; ++i) history.AppendSample(static_cast<uint16_t>(110 - std::abs(i - 120) / 2));
  ExpectPicture("gallery_fans");
}

TEST_F(Gallery, Containers) {
  // The same spacing as in Row, so that widgets placed by hand line up with rows made by it.
  constexpr int kColumn = 250;
  const auto column = [](int i) { return 24 + kColumn * i; };

  // Control rows, which light up while the focus or the pointer is within.
  std::array<CWidget*, 4> rows{}, fields{};
  for (int i = 0; i < 4; ++i) {
    auto& row = Show<CFlowContainer>(At(column(i), 16) + attr::Width(226) + attr::FitHeight(true) + attr::PaddingX(6) +
                                     attr::PaddingY(6) + attr::GapX(8) + theme::kRowHighlight);
    ShowIn<CTextItem>(row.GetChildHost(), Size(100, 28) + theme::kLabel, kText, u"Fan speed");
    fields[i] = &ShowIn<CValueEditBox>(row.GetChildHost(), Size(100, 28) + theme::kEditBox, kUint16, 1200,
                                       NumberLimits{0, 9999, 1});
    rows[i] = &row;
  }
  // It is the edit field in each row that gets the focus or the pointer, while the highlight
  // belongs to the row around it.
  ShowLooks(rows, fields);

  // Trees. A node that is not normal stays hidden when its parent expands; any other item goes by its state.
  std::array<CWidget*, 4> lists{}, nodes{};
  for (int i = 0; i < 4; ++i) {
    auto& list = Show<CVerticalListContainer>(Box(column(i), 70, 226, 96));
    auto& node = ShowIn<CTreeNodeContainer>(
        list.GetChildHost(), attr::Width(220) + theme::kTreeNode + attr::Expandable(true), kText, u"Processor");
    Bind(ShowIn<CTreeNodeContainer>(node.GetChildHost(), attr::Width(200) + theme::kTreeNode), kText, u"Cores");
    auto& hidden = ShowIn<CTreeNodeContainer>(node.GetChildHost(), attr::Width(200) + theme::kTreeNode);
    Bind(hidden, kText, u"Threads");
    // This has to come before the node expands below, since the state at that moment decides
    // whether the child is shown.
    hidden.SetState(WidgetState::kDisabled);
    Bind(ShowIn<CTextItem>(node.GetChildHost(), Size(200, 23) + theme::kLabel + attr::MarginX(20)), kText,
         u"Frequency");
    ShowIn<CTreeNodeContainer>(list.GetChildHost(), attr::Width(220) + theme::kTreeNode + attr::Expandable(true), kText,
                               u"Memory");
    node.Expand();
    lists[i] = &list;
    nodes[i] = &node;
  }
  nodes[1]->OnFocusGained();
  nodes[2]->OnPointerEnter({.x = 205, .y = 12});
  // These children are disabled only after the node has expanded, so unlike the one disabled
  // earlier they stay visible and show their disabled look. The node itself is left as it is.
  DisableChildren(*nodes[3]);

  // Single items that are pictures, or stand in for one.
  StartRowsAt(176);
  Row<CTimePicker>(theme::kPicker, kTime, kNoon);
  // The buttons start 120 into each column, to the right of the text boxes of the next row, which
  // are 92 wide.
  for (int i = 0; i < 4; ++i) {
    Show<CImageButton>(Box(column(i) + 120, 218, 18, 18) + attr::Image(art::kGear));
  }
  // Set by hand because the row above would lead to 216. At 214 the boxes, 27 high, are centred on
  // the buttons, which are 18 high and start at 218.
  StartRowsAt(214);
  Row<CTextBox>(Size(92, 27) + attr::Image(art::kPickerButton) + attr::Image.Hovered(art::kPickerButtonActive) +
                    attr::TextSize(12),
                kBadge, u"1.200V");

  // Tabs on a page of their own, which keys go round in.
  auto& tab_page = Show<CSlidingPageContainer>(Box(24, 260, 976, 40) + attr::Background(theme::kField) +
                                               attr::Navigation(NavigationMode::kWrap));
  auto& tabs = ShowIn<CHorizontalListContainer>(tab_page.GetChildHost(),
                                                Size(976, 40) + attr::ListStart(10) + attr::ListSpacing(6));
  std::vector<CItemButton*> tab;
  for (const TextView name : {u"Main", u"Advanced", u"Tweaker", u"Monitor", u"Boot", u"Save & Exit"}) {
    // Six tabs of 120 with gaps of 6 and a start of 10 end at 760, so they all fit into the width
    // of 976.
    tab.push_back(&ShowIn<CItemButton>(tabs.GetChildHost(), Size(120, 40) + theme::kFlatButton, kText, name));
  }
  tab[1]->OnFocusGained();
  tab[2]->OnPointerEnter({});
  tab[5]->SetState(WidgetState::kDisabled);

  // The boot order, and items in rows, put in order with the pointer.
  auto& order = Show<CScrollDragListContainer>(Box(24, 320, 250, 200) + attr::GapX(4) + attr::GapY(6));
  std::vector<CItemButton*> devices;
  for (const TextView name : {u"USB stick", u"Hard disk", u"Network", u"Optical drive"}) {
    devices.push_back(&ShowIn<CItemButton>(order.GetChildHost(), Size(240, 40) + theme::kDialogButton, kText, name));
  }
  // The list was bound without a value when it was created. The order is bound only now that the
  // four items it has entries for are in place.
  Bind(order, kOrder, ItemOrder{1, 2, 3, 4});
  devices[1]->OnFocusGained();
  devices[2]->OnPointerEnter({});
  devices[3]->SetState(WidgetState::kDisabled);

  // Three items fit in a row, as 3 * 100 + 2 * 8 = 316, and a fourth would need 424 of the 340.
  // The five therefore take two rows, 80 high in all.
  auto& rows_of_items = Show<CDragListContainer>(Box(300, 320, 340, 100) + attr::GapX(8) + attr::GapY(8));
  for (const TextView name : {u"CPU", u"Memory", u"Fans", u"Drives", u"Voltages"}) {
    ShowIn<CItemButton>(rows_of_items.GetChildHost(), Size(100, 36) + theme::kDialogButton, kText, name);
  }

  // A panel that the pointer has opened at its corner.
  auto& panel = Show<CSlideOutContainer>(Box(700, 320, 200, 160) + attr::Background(theme::kRaised) + attr::GapX(10) +
                                         attr::GapY(6));
  for (const TextView name : {u"Screen capture", u"Profiles"}) {
    ShowIn<CItemButton>(panel.GetChildHost(), Size(180, 36) + theme::kDialogButton + attr::X(10), kText, name);
  }
  // The panel reaches from 700 to 900 and starts at y 320, so this is just inside its upper right
  // corner. The pointer really moves here, instead of a handler being called, and only after the
  // items have been added.
  Play({sim::MoveTo(890, 325)});

  // The platform's keyboard on the screen, in its framed window.
  ASSERT_OK(board::StartScreenKeyboard());
  // The panel needs a text edit to be raised for, and Settle then lets it appear before the
  // picture is taken.
  RaiseInputPanelForEdit(uefi::InputMode::kText);
  Settle();
  ExpectPicture("gallery_containers");
  // The input panel is not owned by the fixture, so it is let go here rather than left raised for
  // later tests. This line is reached even if the comparison fails.
  ReleaseInputPanel();
}

}  // namespace
}  // namespace gui
