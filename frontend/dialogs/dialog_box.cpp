#include "frontend/dialogs/dialog_box.h"

#include <algorithm>
#include <cmath>

#include "engine/hii/strings.h"
#include "frontend/tree/navigation.h"
#include "gui/core/layout_scale.h"
#include "gui/render/desktop.h"
#include "gui/widgets/text_item.h"

namespace frontend {
namespace {

using gui::kDesignHeight;
using gui::kDesignWidth;

constexpr int kTitleHeight = 32;
constexpr int kSpacing = 8;
constexpr int kDividerHeight = 10;
constexpr int kListRim = 4;
constexpr int kFooterMargin = 10;  // Above the buttons.
constexpr int kButtonPadding = 14;
constexpr int kIconSize = 44;
constexpr int kIconGap = 20;
constexpr int kTallestBand = kDesignHeight - 2 * theme::kPageMargin;

struct Extent {
  int width;
  int height;
};

// What a label of this layout comes to on the present screen, in lengths of the design.
Extent Measure(const Text& text, const Layout& layout) {
  auto& label = gui::Create<gui::CTextItem>(gui::CDesktop::Instance().GetView());
  label.ApplyAttributes((layout + attr::FitHeight(true)).Scaled());
  label.SetValueKind(gui::ValueKind::kText);
  label.SetBoundValue(text);

  const auto unscaled = [](int pixels, float scale) {
    return static_cast<int>(std::ceil(static_cast<float>(pixels) / scale));
  };
  gui::CView& view = label.GetView();
  const Extent extent = {unscaled(view.GetWidth(), gui::LayoutScaleX()),
                         unscaled(view.GetHeight(), gui::LayoutScaleY())};
  view.RemoveFromParent();
  return extent;
}

PageItemDesc Strip(gfx::Colour colour, int y, int height) { return Fill(colour).At(0, y, kDesignWidth, height); }

}  // namespace

DialogBox::DialogBox(const char* name, const DialogFrame& frame, TextSource title)
    : frame_(frame), page_(Dialog(name).WithoutInputPanel()), next_y_(frame.contents_y) {
  contents_.push_back(
      {frame.left, frame.title_y,
       Label(std::move(title), theme::kTitle).With(attr::TextSize(frame.title_size)).Sized(frame.width, kTitleHeight)});
}

void DialogBox::SetIcon(gui::ImageRef icon) {
  // It stays round on a screen of another shape.
  const auto height = static_cast<int>(kIconSize * gui::LayoutScaleX() / gui::LayoutScaleY());
  contents_.push_back(
      {frame_.left - kIconGap - kIconSize, frame_.title_y + kSpacing, Picture(icon).Sized(kIconSize, height)});
}

void DialogBox::AddText(const Text& text, LayoutRef style) {
  if (text.empty()) return;
  // What even the whole screen cannot hold is set smaller.
  const int room = kTallestBand - (next_y_ - DialogFrame::kTop) - kSpacing - FooterHeight();
  const int height = std::min(Measure(text, *style + attr::Width(frame_.width)).height + 1, std::max(room, 0));
  AddRow(height, {{0, 0, Label(text, style).With(attr::FitHeight(false)).Sized(frame_.width, height)}});
}

void DialogBox::AddDivider() {
  next_y_ -= kSpacing / 2;
  AddRow(kDividerHeight - kSpacing / 2, {{0, 0, Divider(theme::kDivider).Sized(frame_.width, kDividerHeight)}});
}

void DialogBox::AddRow(int height, const std::vector<Cell>& cells) {
  for (const Cell& cell : cells) contents_.push_back({frame_.left + cell.x, next_y_ + cell.y, cell.item});
  next_y_ += height + kSpacing;
}

void DialogBox::AddList(std::function<std::vector<Text>()> lines, std::function<void(size_t)> on_pick, int height) {
  PageItemDesc list = ChoiceList({.entries = std::move(lines)}, theme::kPickList);
  list.With(attr::FitRows(false)).Sized(frame_.width, height).OnDismiss([this] { Dismiss(); });
  list.On(gui::WidgetEvent::kActivated, [on_pick = std::move(on_pick)](UiNode&, const gui::WidgetReport& report) {
    if (on_pick) on_pick(report.value.number());
  });
  AddRow(height + 2 * kListRim, {{0, 0, list}});
}

int DialogBox::ButtonWidth(uefi::StringId text) const {
  const int needed =
      Measure(engine::EngineString(text), theme::kBody + attr::FitWidth(true)).width + 2 * kButtonPadding;
  return std::max(frame_.button_width, needed);
}

void DialogBox::AddButton(const ButtonDesc& button, int x) {
  buttons_.push_back(
      {x, frame_.buttons_y,
       Button(button.text, theme::kDialogButton, button.action).Sized(ButtonWidth(button.text), frame_.button_height)});
}

void DialogBox::AddButtons(std::initializer_list<ButtonDesc> buttons) {
  int x = frame_.buttons_right + frame_.button_gap;
  for (const ButtonDesc& button : buttons) x -= ButtonWidth(button.text) + frame_.button_gap;
  for (const ButtonDesc& button : buttons) {
    AddButton(button, x);
    x += ButtonWidth(button.text) + frame_.button_gap;
  }
}

void DialogBox::AddButtons(uefi::StringId accept, uefi::StringId dismiss) {
  AddButtons({{accept, [this] { Accept(); }}, {dismiss, [this] { Dismiss(); }}});
}

void DialogBox::AddOnlyButton(uefi::StringId text) {
  AddButton({text, [this] { Accept(); }}, (kDesignWidth - ButtonWidth(text)) / 2);
}

int DialogBox::FooterHeight() const { return DialogFrame::kTop + frame_.height - frame_.buttons_y + kFooterMargin; }

// The band grows upwards and downwards alike, until it reaches the bottom of the screen.
Ref<UiNode> DialogBox::Build() {
  const int footer_height = buttons_.empty() ? 0 : FooterHeight();
  const int height = std::max(frame_.height, next_y_ - DialogFrame::kTop + footer_height);
  const int growth = height - frame_.height;
  const int top = std::max(std::min(DialogFrame::kTop - growth / 2, kDesignHeight - theme::kPageMargin - height), 0);
  const int footer_y = top + height - footer_height;

  page_.Holding({
      Strip(theme::kBand, top, height),
      Strip(theme::kAccent, top, 2),
      Strip(theme::kSurface, footer_y, footer_height).OnlyIf(footer_height > 0),
      Divider(theme::kRule).With(attr::TextColour(theme::kFaintLine)).At(0, top + height - 1, kDesignWidth, 2),
  });
  const int shift = top - DialogFrame::kTop;
  for (Cell& cell : contents_) page_.Holding({cell.item.At(cell.x, cell.y + shift)});
  for (Cell& cell : buttons_) page_.Holding({cell.item.At(cell.x, cell.y + shift + growth)});
  return page_;
}

bool DialogBox::Run(FirstFocus focus) {
  page_.OnDismiss([this] { Dismiss(); });
  const Ref<UiNode> first = focus == FirstFocus::kFirstButton ? buttons_.front().item : Ref<UiNode>();
  RunModalPage(*Build(), closed_, first.get());
  return accepted_;
}

}  // namespace frontend
