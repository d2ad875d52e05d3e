// The dialogs that any code may open while the graphical setup runs. Each lies over whatever is on the screen, waits
// for its answer, and leaves the screen and the focus as it found them. For other contents, see dialog_box.h.
#pragma once

#include <optional>
#include <vector>

#include "frontend/tree/ui_node.h"
#include "platform/uefi/post_screen_service.h"

namespace frontend {

using uefi::MessageBoxType;

// Two of the driver's own strings.
struct MessageBoxDesc {
  uefi::StringId title;
  uefi::StringId message;
};

// True for the first button; false for the second and for Escape. Any type but kOk and kYesNo has "Ok" and "Cancel".
bool ShowMessageBox(const MessageBoxDesc& desc, MessageBoxType type = MessageBoxType::kOk);
bool ShowMessageBoxStrings(TextView title, TextView message, MessageBoxType type = MessageBoxType::kOk);
// A question with "Ok" and "Cancel".
inline bool Confirm(const MessageBoxDesc& question) { return ShowMessageBox(question, MessageBoxType::kOkCancel); }

// The entry that was picked. Without entries, a message says that there is no valid file.
std::optional<size_t> RunPopupList(TextView title, TextView legend, std::vector<Text> entries);

// Nothing when the user cancels.
std::optional<Text> ShowInputTextBox(TextView title, TextView message, uint16_t max_length, TextView initial = {});

// On the screen for as long as it exists. It never waits, and the keys and the pointer are idle meanwhile.
class ProgressBox {
 public:
  ProgressBox(TextView title, TextView message, size_t percent = 0);
  ProgressBox(const ProgressBox&) = delete;
  ProgressBox& operator=(const ProgressBox&) = delete;
  ~ProgressBox();

  // The figure stops at 99, and dots then show that the work goes on.
  void Update(size_t percent);
  // Shown by the next Update().
  void SetTexts(TextView title, TextView message);

 private:
  void Draw();

  Weak<UiNode> page_before_;
  Weak<UiNode> focus_before_;
  Ref<UiNode> page_;
  Text title_;
  Text message_;
  Text figure_;
  size_t percent_;
  size_t dots_ = 0;
};

}  // namespace frontend
