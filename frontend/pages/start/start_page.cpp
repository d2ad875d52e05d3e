#include "frontend/pages/start/start_page.h"

#include <algorithm>

#include "art/images.h"
#include "boot/hooks/board_variables.h"
#include "boot/options/boot_entries.h"
#include "boot/options/boot_popup.h"
#include "boot/options/launch.h"
#include "engine/variables/indices.h"
#include "engine/variables/store.h"
#include "frontend/lent_screen.h"
#include "frontend/pages/boot_order_list.h"
#include "frontend/pages/easy/easy_mode.h"
#include "frontend/pages/exit/confirmations.h"
#include "frontend/pages/list_popups.h"
#include "frontend/pages/start/start_order.h"
#include "frontend/storage/settings.h"
#include "frontend/tree/navigation.h"
#include "frontend/tree/page_items.h"
#include "gui/containers/drag_list.h"
#include "platform/base/lifetime.h"
#include "platform/base/log.h"
#include "platform/uefi/variable.h"
#include "strings/start.h"

namespace frontend {
namespace {

using boot::EntryOrder;

// The shell is a file of the flash image; an older image may have it only on a drive.
constexpr Guid kShellFile = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;
constexpr TextView kShellOnDisk = u"shell.efi";

constexpr TextView kBootOrderName = u"BootOrder";

constexpr Layout kStartTitle = theme::kTitle + attr::TextSize(50) + attr::TextColour(gfx::kWhite);
constexpr Layout kButtonLine = attr::Direction(gui::Orientation::kHorizontal) + attr::GapX(0) + attr::GapY(8);
// Its picture and its text stand one above the other, as wide as the text's room.
constexpr Layout kStartButton = theme::kDialogButton + attr::IconPlace(gui::IconPlacement::kAbove) +
                                attr::IconSize(96) + attr::TextWidth(148) + attr::TextSize(15) + attr::CornerRadius(8) +
                                attr::FillColour(theme::kBand) + attr::FillColour.Hovered(theme::kRaised);
constexpr Layout kBackButton = theme::kDialogButton + attr::TextSize(15);
constexpr Layout kBootRow = kBootOrderRow + attr::Width(530) + attr::Height(50);
constexpr Layout kLegacyList = theme::kPickList + attr::FitRows(false);

struct StartPages {
  Ref<UiNode> start;
  Weak<UiNode> buttons;
  Ref<UiNode> boot;
  Ref<UiNode> legacy;
  BootOrderList boot_list;
  Bytes boot_order;  // As it is stored: the page shows the options that the next boot tries.
  std::vector<Text> legacy_entries;
  Status (*enter_setup)() = nullptr;
};

StartPages& State() { return StateOf<Lifetime::kRun, StartPages>(); }

// --- The buttons.

void QuitFrontEnd() { LeaveSetup(); }

void LaunchShell() {
  {
    const LentScreen lent;
    if (IsError(boot::BootFvFile(kShellFile))) {
      Log("start: the shell is not in the flash image");
      Discard(boot::BootFilePathList(kShellOnDisk));
    }
  }
  ReturnToCurrentPage();
}

void ShowBootPage() {
  StartPages& pages = State();
  pages.boot_order = uefi::GetVariableAlloc(kBootOrderName, uefi::kGlobalVariableGuid).value_or(Bytes());
  pages.boot_list.Show(pages.boot_order, kBootRow);
  EnterPage(*pages.boot);
}

void ShowLegacyPage() {
  StartPages& pages = State();
  pages.legacy_entries.clear();
  Discard(boot::BuildBootPopupList());
  for (size_t entry = 0, count = boot::CountBootPopupEntries(); entry < count; ++entry) {
    pages.legacy_entries.push_back(boot::GetBootEntryName(entry, EntryOrder::kList).value_or(Text()));
  }
  Refresh(*pages.legacy);
  EnterPage(*pages.legacy);
}

void BootLegacyEntry(size_t entry) {
  {
    const LentScreen lent;
    Discard(boot::BootPopupEntry(entry, EntryOrder::kList));
  }
  ReturnToCurrentPage();
}

// Leaving either page asks first; the boot page's order is stored at once.
void OnBootPageBack() {
  if (!Confirm(kSaveAndExitDesc)) return;
  StartPages& pages = State();
  // Through the engine, so that the cache holds the new order too: the Boot tab shows it, and a save keeps it.
  if (pages.boot_list.Commit(pages.boot_order)) {
    Discard(engine::SetVariableByIndex(engine::kBootOrderVariable, pages.boot_order));
  }
  ShowStartPage();
}

void OnLegacyPageBack() {
  if (Confirm(kSaveAndExitDesc)) ShowStartPage();
}

// --- The pages.

PageItemDesc StartButton(uint16_t row) {
  struct Face {
    uefi::StringId text;
    gui::ImageRef icon;
    Action action;
  };
  const Face faces[kStartButtonCount] = {
      {str::kStartSetupButton, art::kStartSetup, [] { Discard(State().enter_setup()); }},
      {str::kStartLeaveButton, art::kStartLeave, QuitFrontEnd},
      {str::kStartShellButton, art::kStartShell, LaunchShell},
      {str::kStartBootButton, art::kStartBoot, ShowBootPage},
      {str::kStartLegacyButton, art::kStartLegacy, ShowLegacyPage},
  };
  const Face& face = faces[row - kFirstStartButton];
  return Button(face.text, kStartButton, face.action).With(attr::Icon(face.icon));
}

// The buttons' views have changed places, and their nodes have not: each node stands for the row it was built for.
void OnButtonsMoved(const UiNode& line, const gui::ItemOrder& built) {
  const std::vector<Ref<UiNode>>& buttons = line.children();
  gui::ItemOrder order;
  for (const gui::CView& view : line.widget()->GetChildHost().Children()) {
    const auto button = std::ranges::find(buttons, NodeOfView(&view), &Ref<UiNode>::get);
    if (button != buttons.end()) order.push_back(built[button - buttons.begin()]);
  }
  if (std::ranges::is_permutation(order, built)) StartOrder() = order;
}

Ref<UiNode> BuildStart() {
  const gui::ItemOrder built = StartOrder();
  std::vector<PageItemDesc> buttons;
  for (const uint16_t row : built) buttons.push_back(StartButton(row));
  Ref<UiNode> page = Page("start").Holding({
      Label(str::kStartTitle, kStartTitle).At(90, 20, 400, 64),
      Item<gui::CScrollDragListContainer>(kButtonLine)
          .At(90, 105, 844, 508)
          .TakingFocus()
          .Named(State().buttons)
          .On(gui::WidgetEvent::kActivated,
              [built](UiNode& line, const gui::WidgetReport&) { OnButtonsMoved(line, built); })
          .Holding(buttons),
      Label(str::kStartFooter, theme::kCaption).At(90, 705, 844, 24),
  });
  return page;
}

PageItemDesc PageHeader(uefi::StringId title, Action back) {
  return Panel()
      .At(40, 80, 944, 48)
      .Holding({
          Button(str::kBootPageBack, kBackButton, std::move(back)).At(0, 0, 80, 40),
          Label(title, theme::kTitle).At(100, 4, 400, 32),
      });
}

Ref<UiNode> BuildBootPage() {
  return Page("boot order")
      .OnDismiss(OnBootPageBack)
      .Holding({
          PageHeader(str::kBootPageTitle, OnBootPageBack),
          Label(str::kBootPageOrder, theme::kHeading).At(40, 150, 280, 40),
          State().boot_list.Describe().At(340, 140, 580, 568),
      });
}

Ref<UiNode> BuildLegacyPage() {
  return Page("legacy boot")
      .OnDismiss(OnLegacyPageBack)
      .Holding({
          PageHeader(str::kLegacyPageTitle, OnLegacyPageBack),
          ChoiceList({.entries = [] { return State().legacy_entries; }, .choose = BootLegacyEntry}, kLegacyList)
              .OnDismiss(OnLegacyPageBack)
              .At(340, 140, 580, 540),
      });
}

}  // namespace

void BuildStartPage(Status (*enter_setup)()) {
  StartPages& pages = State();
  pages.enter_setup = enter_setup;
  pages.start = BuildStart();
  pages.boot = BuildBootPage();
  pages.legacy = BuildLegacyPage();
  TakePartInSettings(SettingsMoment::kWrittenForExit, SaveStartOrder);
}

void ShowStartPage() {
  UiNode* start = State().start.get();
  if (start == nullptr) return LeaveSetup();
  EnterPage(*start);
  // The line itself shows no focus: its first button takes it, in the order that the user has given them.
  if (const UiNode* line = State().buttons.get(); line && line->widget()) {
    if (UiNode* first = NodeOfView(line->widget()->GetChildHost().GetFirstChild())) FocusNode(*first);
  }
}

void OnBootMenuKey() {
  if (boot::ReadBoardItem(boot::BoardItem::kBootMenuInEasyMode).value_or(0) != 0 && IsLastShown(EasyRoot())) {
    ShowBootMenu();
  }
}

}  // namespace frontend
