#include "frontend/pages/exit/change_review.h"

#include "engine/hii/strings.h"
#include "frontend/dialogs/dialog_box.h"
#include "frontend/entry_state.h"
#include "frontend/pages/easy/boot_priority_card.h"
#include "frontend/pages/exit/confirmations.h"
#include "frontend/storage/settings.h"

namespace frontend {
namespace {

using engine::EngineString;

constexpr size_t kMostLinesShown = 255;

std::vector<Text> ListLines(std::vector<Text> lines) {
  if (lines.empty()) return {EngineString(str::kNoChanges)};
  if (lines.size() > kMostLinesShown) lines.resize(kMostLinesShown);
  return lines;
}

std::optional<ChangeLog> ReviewChanges() {
  std::optional<ChangeLog> changes;
  DialogBox dialog("pending changes", kListFrame, str::kSaveAndReset);
  dialog.AddText(EngineString(str::kSaveAndResetQuestion));
  dialog.AddDivider();
  // Not sooner: an edit box commits what was typed into it as the dialog takes the focus.
  dialog.AddList([&] {
    if (!changes) changes = CollectSettingChanges(EntryVariableCopy());
    return ListLines(changes->lines);
  });
  dialog.AddButtons(str::kOk, str::kCancel);
  return dialog.Run(DialogBox::FirstFocus::kFirstButton) ? changes : std::nullopt;
}

}  // namespace

void OpenPendingChangesDialog() {
  const std::optional<ChangeLog> changes = ReviewChanges();
  if (changes && IsOk(SaveReviewedSettings(*changes))) LeaveSetupWithReset();
}

void OnSaveKey() {
  SaveEasyBootOrder();
  if (IsModeShown()) OpenPendingChangesDialog();
}

void ShowLastModifiedView() {
  DialogBox dialog("last modified", kListFrame, str::kLastModifiedTitle);
  dialog.AddText(EngineString(str::kLastModifiedMessage));
  dialog.AddDivider();
  dialog.AddList([] { return ListLines(ReadChangeLog()); });
  dialog.AddButtons({{str::kCancel, [&] { dialog.Dismiss(); }}});
  dialog.Run();
}

}  // namespace frontend
