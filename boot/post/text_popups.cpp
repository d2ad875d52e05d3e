// The message, info and progress boxes.
#include "boot/post/text_popups.h"

#include <algorithm>

#include "boot/post/graphics.h"
#include "boot/state.h"
#include "boot/text/popup_message_box.h"
#include "engine/hii/strings.h"
#include "engine/uefi/key_map.h"
#include "platform/base/lifetime.h"

namespace boot {
namespace {

using uefi::MessageBoxType;

constexpr size_t kMaxCustomButtons = 4;
constexpr uint32_t kClearScreenStyle = 0x1000;
constexpr uint8_t kNoButtonChosen = 0xFF;

struct InfoBox {
  std::unique_ptr<PopupMessageBox> popup;
  uefi::Event timer;
};

InfoBox& Info() { return StateOf<Lifetime::kBoot, InfoBox>(); }

// A boot loader may have left anything on the screen.
void ClearScreenIfBooting() {
  if (State().post_status != PostPhase::kBooting) return;
  ClearGraphicsScreen();
  ClearTextScreen();
}

// For a box that outlives the call. Null when memory is short.
std::unique_ptr<PopupMessageBox> OpenBox(const MessageBoxDesc& desc) {
  ClearScreenIfBooting();
  std::unique_ptr<PopupMessageBox> box(new (std::nothrow) PopupMessageBox(desc));
  if (box) box->Draw();
  FlushScreenBuffer();
  return box;
}

std::vector<Text> ReadButtonTexts(std::span<const uint16_t> ids) {
  std::vector<Text> buttons;
  for (const uint16_t id : ids) {
    std::optional<Text> text = engine::GetHiiString(engine::EngineHiiHandle(), id);
    if (!text) break;
    buttons.push_back(std::move(*text));
  }
  return buttons;
}

void ReportKey(const uefi::KeyRecord& key, uefi::PostKey* pressed) {
  if (pressed) *pressed = {key.key.scan_code, key.key.unicode_char, key.key_state.shift_state};
}

bool IsOneOf(const uefi::KeyRecord& record, std::span<const uefi::PostKey> keys) {
  return std::ranges::any_of(keys, [&](const uefi::PostKey& key) {
    return engine::MatchKey(record, {key.scan_code, key.character}, key.shift_state);
  });
}

void EFIAPI CloseInfoBox(uefi::EventHandle, void*) { Info() = {}; }

Status UpdateProgressBox(PopupMessageBox& box, const char16_t* text, size_t percent, uefi::PostKey* pressed) {
  box.SetPercent(percent);
  if (text) box.SetText(text);
  InputAction action;
  if (const auto key = box.ShowAndPoll(action)) ReportKey(*key, pressed);
  return Status::kSuccess;
}

}  // namespace

Status TextMessageBox(const char16_t* title, const char16_t* text, MessageBoxType type, uint8_t* result) {
  ClearScreenIfBooting();
  // The console draws its text over the small logo of the text POST screen, and blanks it again as the box closes.
  const auto on_post_screen = [] { return State().post_status == PostPhase::kTextScreen; };
  const std::optional<gfx::Bitmap> pictures = on_post_screen() ? CaptureScreen() : std::nullopt;
  const uint8_t button = ShowTextMessageBox({TextOrEmpty(title), TextOrEmpty(text), type});
  if (on_post_screen()) RestoreGraphicsScreen(pictures);
  if (result) *result = button;
  return Status::kSuccess;
}

Status TextMessageBoxEx(const char16_t* title, const char16_t* text, const char16_t* legend, uint32_t style,
                        MessageBoxType type, const uint16_t* option_ids, uint16_t option_count,
                        const uefi::PostKey* keys, uint16_t key_count, uint8_t* result, uefi::PostKey* pressed) {
  if (!title || !text || (option_count > 0 && !option_ids) || (key_count > 0 && !keys)) {
    return Status::kInvalidParameter;
  }
  if (type == MessageBoxType::kCustomButtons) {
    if (option_count == 0) return Status::kInvalidParameter;
    if (option_count > kMaxCustomButtons) return Status::kUnsupported;
  }
  // A box that a key item or any key ends has no button to report.
  if (result) *result = kNoButtonChosen;
  ClearScreenIfBooting();
  if (style & kClearScreenStyle) ClearTextScreen();

  PopupMessageBox box({title, text, type, style & ~kClearScreenStyle, TextOrEmpty(legend),
                       ReadButtonTexts({option_ids, option_count})});
  InputAction action;
  while (!box.result()) {
    const std::optional<uefi::KeyRecord> key = box.ShowAndPoll(action);
    if (!key) continue;
    if (IsOneOf(*key, {keys, key_count})) {
      ReportKey(*key, pressed);
      return Status::kSuccess;
    }
    box.HandleAction(*key);
    if (key_count == 0 && type == MessageBoxType::kNoButtons) break;
  }
  if (result && box.result()) *result = *box.result();
  return Status::kSuccess;
}

Status TextInfoBox(const char16_t* title, const char16_t* text, size_t seconds, uefi::EventHandle* timer) {
  // The timer of the box before must not strike while that is being replaced.
  const uefi::ScopedTpl level(std::max(uefi::CurrentTpl(), uefi::Tpl::kCallback));
  InfoBox& info = Info();
  info = {};
  info.popup = OpenBox({TextOrEmpty(title), TextOrEmpty(text)});
  if (!info.popup) return Status::kOutOfResources;
  if (seconds == 0) return Status::kSuccess;

  info.timer = TRY(uefi::Event::Timer(uefi::TimerDelay::kRelative, uefi::Seconds(seconds), CloseInfoBox));
  if (timer) *timer = info.timer.get();
  return Status::kSuccess;
}

Status TextProgressBox(uefi::ProgressBoxMode mode, const char16_t* title, const char16_t* text, const char16_t* legend,
                       size_t percent, void** box, uefi::PostKey* pressed) {
  switch (mode) {
    case uefi::ProgressBoxMode::kOpen:
      if (!box) return Status::kInvalidParameter;
      *box = OpenBox({.title = TextOrEmpty(title),
                      .text = TextOrEmpty(text),
                      .type = MessageBoxType::kProgressBar,
                      .footer = TextOrEmpty(legend)})
                 .release();
      return *box ? Status::kSuccess : Status::kUnsupported;
    case uefi::ProgressBoxMode::kUpdate:
      if (!box || !*box) return Status::kUnsupported;
      return UpdateProgressBox(*static_cast<PopupMessageBox*>(*box), text, percent, pressed);
    case uefi::ProgressBoxMode::kClose:
      if (box) delete static_cast<PopupMessageBox*>(std::exchange(*box, nullptr));
      break;
  }
  return Status::kSuccess;
}

}  // namespace boot
