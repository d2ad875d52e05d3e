#include "frontend/pages/advanced/general_help.h"

#include "engine/hii/strings.h"
#include "frontend/dialogs/dialog_box.h"
#include "frontend/pages/advanced/advanced_mode.h"
#include "frontend/tree/navigation.h"
#include "strings/common.h"
#include "strings/dialogs.h"

namespace frontend {
namespace {

constexpr int kRowsPerColumn = 9;
constexpr int kRowHeight = 26;
constexpr int kKeyWidth = 56;
constexpr int kColumnWidth = kMessageBoxFrame.width / 2;
constexpr Layout kKeyName = theme::kHeading + Size(kKeyWidth, kRowHeight);
constexpr Layout kMeaning = theme::kLabel + Size(kColumnWidth - kKeyWidth - theme::kGap, kRowHeight);

// Takes `text` up to `separator` off its front.
TextView TakeUntil(TextView& text, char16_t separator) {
  const TextView taken = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(taken.size() + 1, text.size()));
  return taken;
}

std::vector<DialogBox::Cell> KeyTable(TextView help) {
  std::vector<DialogBox::Cell> cells;
  for (int index = 0; !help.empty(); ++index) {
    TextView line = TakeUntil(help, u'\n');
    const int x = index / kRowsPerColumn * kColumnWidth;
    const int y = index % kRowsPerColumn * kRowHeight;
    cells.push_back({x, y, Label(Text(TakeUntil(line, u'\t')), kKeyName)});
    cells.push_back({x + kKeyWidth, y, Label(Text(line), kMeaning)});
  }
  return cells;
}

}  // namespace

void OnHelpKey() {
  if (!IsLastShown(AdvancedRoot())) return;
  DialogBox dialog("help", kMessageBoxFrame, str::kGeneralHelp);
  dialog.SetIcon(art::kDialogNotice);
  dialog.AddRow(kRowsPerColumn * kRowHeight, KeyTable(engine::EngineString(str::kKeyHelp)));
  dialog.AddButtons(str::kOk, str::kCancel);
  dialog.Run();
}

}  // namespace frontend
