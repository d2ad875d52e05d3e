#include "frontend/dialogs/popup_service.h"

#include "boot/post/post_service.h"
#include "engine/hii/strings.h"
#include "frontend/dialogs/popups.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/system_table.h"

namespace frontend {
namespace {

using uefi::PostMenuItem;
using uefi::ProgressBoxMode;

// The one that a driver has opened. It closes with the popups at the latest, while its page can still be left.
struct DriverProgress {
  std::optional<ProgressBox> box;
};

std::optional<ProgressBox>& DriversProgressBox() { return StateOf<Lifetime::kRun, DriverProgress>().box; }

bool IsOffered(const PostMenuItem& item) {
  return item.string_id != PostMenuItem::kDisabledStringId && item.state != PostMenuItem::State::kDisabled &&
         item.state != PostMenuItem::State::kKeyItem;
}

Status EFIAPI MessageBoxEntry(const char16_t* title, const char16_t* text, MessageBoxType type, uint8_t* result) {
  const bool first_button = ShowMessageBoxStrings(TextOrEmpty(title), TextOrEmpty(text), type);
  if (result != nullptr) *result = first_button ? 0 : 1;
  return Status::kSuccess;
}

Status EFIAPI ProgressBoxEntry(ProgressBoxMode mode, const char16_t* title, const char16_t* text,
                               const char16_t* /*legend*/, size_t percent, void** box, uefi::PostKey* /*pressed*/) {
  if (uefi::System().con_out == nullptr) return Status::kNotReady;
  std::optional<ProgressBox>& shown = DriversProgressBox();
  switch (mode) {
    case ProgressBoxMode::kOpen:
      shown.emplace(TextOrEmpty(title), TextOrEmpty(text), percent);
      break;
    case ProgressBoxMode::kUpdate:
      if (box == nullptr) return Status::kUnsupported;
      if (!shown) shown.emplace(TextOrEmpty(title), TextOrEmpty(text), percent);
      shown->SetTexts(TextOrEmpty(title), TextOrEmpty(text));
      shown->Update(percent);
      break;
    case ProgressBoxMode::kClose:
      shown.reset();
      break;
  }
  return Status::kSuccess;
}

// The POST screen's progress bar has no place in setup.
Status EFIAPI IgnoreInitProgressBar(size_t, size_t, size_t, size_t, size_t) { return Status::kSuccess; }
Status EFIAPI IgnoreAdvanceProgressBar() { return Status::kSuccess; }

}  // namespace

Status EFIAPI PopupSelect(uefi::HiiHandle strings, uint16_t title_id, uint16_t legend_id, PostMenuItem* items,
                          uint16_t count, uint16_t* selection) {
  if (items == nullptr || selection == nullptr) return Status::kInvalidParameter;
  if (strings == nullptr) strings = engine::EngineHiiHandle();
  const auto text_of = [&](uefi::StringId id) { return engine::GetHiiString(strings, id).value_or(Text()); };

  std::vector<uint16_t> offered;
  std::vector<Text> entries;
  for (uint16_t index = 0; index < count; ++index) {
    if (!IsOffered(items[index])) continue;
    offered.push_back(index);
    entries.push_back(text_of(items[index].string_id));
  }
  const std::optional<size_t> choice = RunPopupList(text_of(title_id), text_of(legend_id), std::move(entries));
  *selection = offered.empty() ? 0 : offered[choice.value_or(0)];
  return choice ? Status::kSuccess : Status::kUnsupported;
}

GraphicalPopups::GraphicalPopups() : text_mode_(boot::PostService()) {
  uefi::PostScreenService& service = boot::PostService();
  service.PostMessageBox = MessageBoxEntry;
  service.InitProgressBar = IgnoreInitProgressBar;
  service.AdvanceProgressBar = IgnoreAdvanceProgressBar;
  service.PostMenu = PopupSelect;
  service.PostProgressBox = ProgressBoxEntry;
}

GraphicalPopups::~GraphicalPopups() {
  DriversProgressBox().reset();
  uefi::PostScreenService& service = boot::PostService();
  service.PostMessageBox = text_mode_.PostMessageBox;
  service.InitProgressBar = text_mode_.InitProgressBar;
  service.AdvanceProgressBar = text_mode_.AdvanceProgressBar;
  service.PostMenu = text_mode_.PostMenu;
  service.PostProgressBox = text_mode_.PostProgressBox;
}

}  // namespace frontend
