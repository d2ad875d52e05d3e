#include "frontend/dialogs/popups.h"

#include <algorithm>

#include "engine/hii/strings.h"
#include "frontend/dialogs/dialog_box.h"
#include "frontend/tree/navigation.h"
#include "gui/core/application.h"
#include "gui/render/desktop.h"
#include "gui/widgets/value_bar.h"
#include "platform/base/format.h"
#include "strings/common.h"
#include "strings/dialogs.h"
#include "strings/engine.h"

namespace frontend {
namespace {

using engine::EngineString;

constexpr MessageBoxDesc kNoValidFileDesc = {str::kError, str::kNoValidFile};

constexpr DialogFrame kTextBoxFrame = {
    .height = 220, .left = 256, .width = 512, .buttons_y = 404, .buttons_right = 768};
constexpr int kEditBoxHeight = 36;

constexpr DialogFrame kProgressFrame = {.height = 190, .left = 212};
constexpr int kProgressMessageHeight = 58;
constexpr int kProgressBarHeight = 14;
constexpr int kProgressFigureHeight = 24;
constexpr size_t kHighestFigure = 99;
constexpr size_t kMostDots = 3;

gui::ImageRef IconFor(TextView title, MessageBoxType type) {
  constexpr uefi::StringId kAlarms[] = {str::kError, str::kWarning, str::kSubmitError};
  if (std::ranges::any_of(kAlarms, [&](uefi::StringId alarm) { return title == EngineString(alarm); })) {
    return art::kDialogWarning;
  }
  return type == MessageBoxType::kOk ? art::kDialogNotice : art::kDialogQuestion;
}

void SetPointerMode(uefi::PointerMode mode) {
  uefi::PointerDeviceProtocol* pointer = gui::CApplication::Instance().GetPointerDevice();
  if (pointer == nullptr) return;
  Discard(pointer->SetMode(pointer, mode));
  gui::CDesktop::Instance().GetCursorView().SetVisible(mode == uefi::PointerMode::kActive);
}

}  // namespace

bool ShowMessageBox(const MessageBoxDesc& desc, MessageBoxType type) {
  return ShowMessageBoxStrings(EngineString(desc.title), EngineString(desc.message), type);
}

bool ShowMessageBoxStrings(TextView title, TextView message, MessageBoxType type) {
  DialogBox dialog("message box", kMessageBoxFrame, Text(title));
  dialog.SetIcon(IconFor(title, type));
  dialog.AddText(Text(message));
  if (type == MessageBoxType::kOk) {
    dialog.AddOnlyButton(str::kOk);
  } else if (type == MessageBoxType::kYesNo) {
    dialog.AddButtons(str::kYes, str::kNo);
  } else {
    dialog.AddButtons(str::kOk, str::kCancel);
  }
  const bool first = dialog.Run();
  // Whatever the box told of may have changed what the page beneath shows.
  if (first && CurrentPage()) Refresh(*CurrentPage());
  return first;
}

std::optional<size_t> RunPopupList(TextView title, TextView legend, std::vector<Text> entries) {
  if (entries.empty()) {
    ShowMessageBox(kNoValidFileDesc);
    return std::nullopt;
  }
  std::optional<size_t> choice;
  DialogBox dialog("popup list", kListFrame, Text(title));
  dialog.AddText(Text(legend), theme::kParagraph);
  dialog.AddDivider();
  dialog.AddList([&] { return entries; },
                 [&](size_t entry) {
                   choice = entry;
                   dialog.Accept();
                 });
  // Only the list picks: both buttons merely close the popup.
  dialog.AddButtons(str::kOk, str::kCancel);
  dialog.Run();
  return choice;
}

std::optional<Text> ShowInputTextBox(TextView title, TextView message, uint16_t max_length, TextView initial) {
  Text text(initial.substr(0, max_length));
  Weak<UiNode> box;
  DialogBox dialog("text box", kTextBoxFrame, Text(title));
  dialog.page().WithoutInputPanel(false);
  dialog.AddText(Text(message));

  const auto on_commit = [&](TextView typed) {
    text = typed;
    dialog.Accept();
  };
  dialog.AddRow(
      kEditBoxHeight,
      {{0, 0,
        TextEdit([&] { return text; }, max_length, on_commit).Sized(kTextBoxFrame.width, kEditBoxHeight).Named(box)}});
  const auto on_ok = [&] {
    box->widget()->OnKey(KeyAction::kEnter);
    dialog.Accept();
  };
  dialog.AddButtons({{str::kOk, on_ok}, {str::kCancel, [&] { dialog.Dismiss(); }}});
  return dialog.Run() ? std::optional(text) : std::nullopt;
}

ProgressBox::ProgressBox(TextView title, TextView message, size_t percent)
    : title_(title), message_(message), percent_(percent) {
  DialogBox dialog("progress", kProgressFrame, [this] { return title_; });
  const auto add = [&](int height, PageItemDesc item) {
    dialog.AddRow(height, {{0, 0, item.Sized(kProgressFrame.width, height)}});
  };
  add(kProgressMessageHeight, Label([this] { return message_; }, theme::kBody));
  add(kProgressBarHeight,
      Item<gui::CValueBar>(theme::kProgressBar).Bound(gui::ValueKind::kInt64, [this] { return percent_; }));
  add(kProgressFigureHeight, Label([this] { return figure_; }).With(attr::TextColour(theme::kSoftText)));
  page_ = dialog.Build();
  SetPointerMode(uefi::PointerMode::kSuspended);
  Draw();
}

ProgressBox::~ProgressBox() {
  SetPointerMode(uefi::PointerMode::kActive);
  if (!IsLastShown(page_.get())) return;
  if (page_before_) {
    ShowPage(*page_before_, focus_before_.get());
  } else {
    ReturnToCurrentPage();
  }
}

void ProgressBox::SetTexts(TextView title, TextView message) {
  title_ = title;
  message_ = message;
}

void ProgressBox::Update(size_t percent) {
  percent_ = percent;
  figure_ = Format(EngineString(str::kProgressPercent), std::min(percent, kHighestFigure));
  if (percent > kHighestFigure) figure_.append(std::exchange(dots_, (dots_ + 1) % (kMostDots + 1)), u'.');
  Draw();
}

void ProgressBox::Draw() {
  if (!IsLastShown(page_.get())) {
    page_before_ = LastShownPage();
    focus_before_ = FocusedNode();
    ShowPage(*page_);
  }
  Refresh(*page_);
  gui::CApplication::Instance().DiscardKeys();
  gui::CApplication::Instance().RunDrawPass();
}

}  // namespace frontend
