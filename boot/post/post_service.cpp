#include "boot/post/post_service.h"

#include <algorithm>

#include "boot/flow/boot_flow.h"
#include "boot/post/images.h"
#include "boot/post/post_screen.h"
#include "boot/post/progress_bar.h"
#include "boot/post/text_popups.h"
#include "boot/post/ui_override.h"
#include "boot/state.h"
#include "boot/text/message_area.h"
#include "platform/base/lifetime.h"

namespace boot {
namespace {

using uefi::UiOverrideProtocol;

Status AppendMessage(TextView text, LineAdvance advance) {
  if (!State().post_messages_enabled) return Status::kUnsupported;
  if (!uefi::System().con_out) return Status::kNotReady;
  AppendPostMessage(text, advance);
  return Status::kSuccess;
}

// A popup operation: served by the overriding driver when there is one, else by the text screen.
template <auto kOverride, auto kText, typename... Arguments>
Status EFIAPI Popup(Arguments... arguments) {
  if (!uefi::System().con_out) return Status::kNotReady;
  if (const UiOverrideProtocol* other = LocateUiOverride()) return (other->*kOverride)(arguments...);
  return kText(arguments...);
}

namespace operation {

Status EFIAPI RunBootFlow() { return boot::RunBootFlow(); }

Status EFIAPI ShowPostMessage(const char16_t* text) { return boot::ShowPostMessage(TextOrEmpty(text)); }

Status EFIAPI ShowPostMessageEx(const char16_t* text, uefi::PostMessageMode mode) {
  if (mode != uefi::PostMessageMode::kStayOnLine) return Status::kUnsupported;
  return AppendMessage(TextOrEmpty(text), LineAdvance::kStay);
}

Status EFIAPI DrawPostText(const char16_t* text, int64_t x, int64_t y, ScreenAlignment alignment,
                           uefi::BltPixel foreground, uefi::BltPixel background) {
  return boot::DrawPostText(TextOrEmpty(text), {alignment, x, y}, foreground, background);
}

Status EFIAPI SwitchToTextPostScreen() {
  if (!State().post_messages_enabled || !State().quiet_boot || !EngineGraphicsOutput()) return Status::kUnsupported;
  DropLogoScreen();
  RedrawPostScreen();
  return Status::kSuccess;
}

Status EFIAPI SetPostCursor(size_t column, size_t row) {
  if (column >= ScreenColumns() || row >= ScreenRows()) return Status::kUnsupported;
  PostMessageArea().cursor_column = column;
  PostMessageArea().cursor_row = row;
  return Status::kSuccess;
}

Status EFIAPI GetPostCursor(size_t* column, size_t* row) {
  if (!column || !row) return Status::kInvalidParameter;
  *column = std::min(PostMessageArea().cursor_column, ScreenColumns() - 1);
  *row = std::min(PostMessageArea().cursor_row, ScreenRows() - 1);
  return Status::kSuccess;
}

Status EFIAPI InitProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) {
  if (const UiOverrideProtocol* other = LocateUiOverride()) return other->InitProgressBar(x, y, width, height, steps);
  return ArmProgressBar(x, y, width, height, steps);
}

Status EFIAPI AdvanceProgressBar() {
  if (const UiOverrideProtocol* other = LocateUiOverride()) return other->AdvanceProgressBar();
  return DrawProgressStep();
}

PostPhase EFIAPI GetPostStatus() { return State().post_status; }

Status EFIAPI SetPostAttribute(uint8_t attribute) {
  PostMessageArea().attribute = attribute;
  return Status::kSuccess;
}

Status EFIAPI GetPostAttribute(uint8_t* attribute) {
  if (!attribute) return Status::kInvalidParameter;
  *attribute = PostMessageArea().attribute;
  return Status::kSuccess;
}

Status EFIAPI PostMenu(uefi::HiiHandle strings, uint16_t title_id, uint16_t legend_id, uefi::PostMenuItem* items,
                       uint16_t count, uint16_t* selection) {
  if (State().post_status < PostPhase::kOptionsLoaded) return Status::kNotReady;
  return Popup<&UiOverrideProtocol::PostMenu, TextMenu>(strings, title_id, legend_id, items, count, selection);
}

}  // namespace operation

constexpr uefi::PostScreenService kService{
    .RunBootFlow = operation::RunBootFlow,
    .ShowPostMessage = operation::ShowPostMessage,
    .ShowPostMessageEx = operation::ShowPostMessageEx,
    .DrawPostText = operation::DrawPostText,
    .PostMessageBox = Popup<&UiOverrideProtocol::PostMessageBox, TextMessageBox>,
    .SwitchToTextPostScreen = operation::SwitchToTextPostScreen,
    .SetPostCursor = operation::SetPostCursor,
    .GetPostCursor = operation::GetPostCursor,
    .InitProgressBar = operation::InitProgressBar,
    .AdvanceProgressBar = operation::AdvanceProgressBar,
    .GetPostStatus = operation::GetPostStatus,
    .PostInfoBox = Popup<&UiOverrideProtocol::PostInfoBox, TextInfoBox>,
    .SetPostAttribute = operation::SetPostAttribute,
    .PostMenu = operation::PostMenu,
    .PostMessageBoxEx = Popup<&UiOverrideProtocol::PostMessageBoxEx, TextMessageBoxEx>,
    .PostProgressBox = Popup<&UiOverrideProtocol::PostProgressBox, TextProgressBox>,
    .GetPostAttribute = operation::GetPostAttribute,
    .PostTextBox = Popup<&UiOverrideProtocol::PostTextBox, TextInputBox>,
    .screen_rows = kPreferredRows,
    .screen_columns = kPreferredColumns,
};

// Setup takes some operations over while it runs, and the text screen's size is kept in it: the table is the boot's.
struct ServiceTable {
  uefi::PostScreenService operations = kService;
};

}  // namespace

uefi::PostScreenService& PostService() { return StateOf<Lifetime::kBoot, ServiceTable>().operations; }

Status ShowPostMessage(TextView text) { return AppendMessage(text, LineAdvance::kNextLine); }

void ShowNotice(const Text& title, const Text& text) {
  uint8_t button = 0;
  Discard(PostService().PostMessageBox(title.c_str(), text.c_str(), uefi::MessageBoxType::kOk, &button));
}

}  // namespace boot
