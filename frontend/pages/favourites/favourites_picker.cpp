/*
 * Shows trees of settings beside the favourites and turns presses in either side into changes of
 * the list. OpenPicker builds the page once for the run of setup; building it names the nodes that
 * the other functions reach through State(). A press in a tree goes through AddFavouriteEntry,
 * which adds a key and appends a row; a press in a row removes the favourite or jumps to its
 * setting. Trees are built when their form is first shown and then only hidden, so the page must
 * exist before ShowPickerTree or FillFavouritesList runs.
 */
#include "frontend/pages/favourites/favourites_picker.h"

#include <map>

#include "art/images.h"
#include "engine/database/conditions.h"
#include "engine/database/database.h"
#include "engine/hii/strings.h"
#include "frontend/forms.h"
#include "frontend/pages/advanced/advanced_mode.h"
#include "frontend/pages/favourites/favourite_list.h"
#include "frontend/pages/favourites/picker_tree.h"
#include "frontend/tree/navigation.h"
#include "frontend/tree/page_items.h"
#include "gui/containers/tree_node_container.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/widgets/icon_text_button.h"
#include "platform/base/lifetime.h"
#include "strings/fans.h"
#include "strings/favourites.h"

namespace frontend {
namespace {

constexpr Layout kPickerScreen = theme::kScreen + theme::kTabBetweenAreas;
constexpr Layout kTabButton =
    theme::kListRow + attr::TextSize(13) + attr::SelectedColour(theme::kAccent) + Size(123, 23);
// The page whose tree is on show stays marked while the focus is in the tree.
constexpr Layout kTabList = Box(2, 2, 123, 546) + attr::TracksLinkEnd(true);
constexpr Layout kTreeEntry = theme::kListRow + attr::LabelX(24) + attr::FitHeight(true) + attr::Width(445) +
                              attr::CollapsedIcon(art::kTreeCollapsed) + attr::ExpandedIcon(art::kTreeExpanded) +
                              attr::ActionIcon(art::kAdd) + attr::ActionIcon.Hovered(art::kAddActive);
constexpr Layout kFavouriteRow = theme::kRemovableRow + Size(362, 23);
constexpr Layout kToolButton = theme::kBarButton;
constexpr Layout kHelpBox = theme::kCaption + attr::FitHeight(true);
constexpr Layout kPickerButton = theme::kDialogButton + attr::TextSize(theme::kSmallSize + 1);

// Only the page is held by a strong reference. The nodes inside it are weak and stay empty until
// BuildPickerPage has named them.
struct Picker {
  Ref<UiNode> page;
  Weak<UiNode> tree_area;
  Weak<UiNode> list;
  std::map<engine::FormId, Weak<UiNode>> trees;  // Built when first shown.
  std::map<engine::FormId, Weak<UiNode>> tabs;
  Weak<UiNode> shown_tree;
  Text help;
  // The form of shown_tree, and the key under which the toolbar's switch finds its state in
  // `expanded`.
  engine::FormId shown_form = 0;
  std::map<engine::FormId, bool> expanded;  // By the toolbar's switch, for each tree: it keeps its state.
};

Picker& State() { return StateOf<Lifetime::kRun, Picker>(); }

// As the setting stands on its own page: what its form hides is not offered, and what it greys cannot be chosen.
PageItemDesc& WithConditionOf(PageItemDesc& item, const Ref<engine::ControlRecord>& control) {
  // Both conditions are asked through lambdas, not once at building: trees and rows are kept,
  // while a change to another setting can hide or grey this one. The lambdas hold the record by
  // Ref.
  return item
      .VisibleWhen([control] { return engine::GetControlCondition(*control) != engine::ConditionState::kSuppressed; })
      .EnabledWhen([control] { return engine::GetControlCondition(*control) != engine::ConditionState::kGrayedOut; });
}

// --- The favourites.

void RemoveFavouriteRow(UiNode& row, ControlKey favourite);
void GoToFavourite(ControlKey favourite);

// The handler keeps the key and not the record, since the key is what the list of favourites works
// with. The item has a name of its own because WithConditionOf takes a non-const reference, to
// which a temporary would not bind.
PageItemDesc FavouriteRow(const Ref<engine::ControlRecord>& control) {
  const ControlKey favourite = KeyOf(*control);
  PageItemDesc row = Item<gui::CIconTextButton>(kFavouriteRow);
  return WithConditionOf(row, control)
      .TakingFocus()
      .Showing(PromptText(*control))
      .On(gui::WidgetEvent::kActivated, [favourite](UiNode& row, const gui::WidgetReport& report) {
        // The shortcut and a removal arrive as the same event and differ only in the reported
        // number. Returning here keeps the favourite in the list.
        if (report.value.number() == gui::CIconTextButton::kShortcut) return GoToFavourite(favourite);
        RemoveFavouriteRow(row, favourite);
      });
}

// Builds all rows anew from the list of favourites, for changes that touch more than one row. A
// favourite without a control at present gets no row, so the rows can be fewer than the
// favourites.
void FillFavouritesList() {
  UiNode& list = *State().list;
  list.RemoveChildren();
  for (const Ref<engine::ControlRecord>& control : FavouriteControls()) list.AppendChildNode(FavouriteRow(control));
  Refresh(*State().page);
}

// One setting can stand in several trees, or several times in one, under each link that leads to
// its page. The early return keeps a second press from adding a second row.
void AddFavouriteEntry(const Ref<engine::ControlRecord>& control) {
  if (!AddFavourite(KeyOf(*control))) return;
  UiNode& list = *State().list;
  const UiNode& row = list.AppendChildNode(FavouriteRow(control));
  Refresh(*State().page);
  // The focus stays in the tree.
  auto* rows = list.WidgetAs<gui::CVerticalListContainer>();
  // The new row is the last one and can lie below the visible part of the list. It is revealed
  // after the refresh, and only if it has a view.
  if (rows != nullptr && row.view() != nullptr) rows->Reveal(*row.view());
}

// The focus goes to the row after, or else to the one before.
void RemoveFavouriteRow(UiNode& row, ControlKey favourite) {
  if (!RemoveFavourite(favourite)) return;
  // The row's own handler is still running here. This reference keeps the node alive after
  // RemoveChildNode has taken it out of the list.
  const Ref<UiNode> alive(&row);
  UiNode& list = *State().list;
  const std::vector<Ref<UiNode>>& rows = list.children();
  const auto at = std::ranges::find(rows, &row, &Ref<UiNode>::get) - rows.begin();
  // Chosen before the removal, because `rows` refers to the list's live children and the positions
  // shift afterwards. Of three rows, removing the one at 1 picks the row at 2, and removing the
  // one at 2 picks the row at 1. A lone row leaves `next` empty, and no focus is set.
  const Weak<UiNode> next = at + 1 < std::ssize(rows) ? rows[at + 1].get() : at > 0 ? rows[at - 1].get() : nullptr;
  list.RemoveChildNode(row);
  Refresh(*State().page);
  if (next) FocusNode(*next);
}

// The picker is left even when no control has this key now; the user then just ends on the current
// page.
void GoToFavourite(ControlKey favourite) {
  engine::ControlRecord* control = FindControl(favourite);
  ReturnToCurrentPage();
  if (control != nullptr) GoToControl(*control);
}

// The favourites change first and the rows are built from them afterwards; the other way round,
// the old rows would stay on show. OnRecoverDefault keeps the same order.
void OnDeleteAll() {
  DeleteAllFavourites();
  FillFavouritesList();
}

void OnRecoverDefault() {
  RecoverDefaultFavourites();
  FillFavouritesList();
}

// --- The trees.

PageItemDesc TreeEntry(const PickerEntry& entry) {
  // A reference of its own, since the handlers below outlive the PickerEntry, which is gone once
  // the tree is built.
  const Ref<engine::ControlRecord> control = entry.control;
  std::vector<PageItemDesc> children;
  // Recurses to the full depth of the picker tree. A submenu's entry can be chosen too: like the
  // others, it adds its own control, not the settings beneath it.
  for (const PickerEntry& child : entry.children) children.push_back(TreeEntry(child));
  PageItemDesc item = Item<gui::CTreeNodeContainer>(kTreeEntry);
  return WithConditionOf(item, control)
      .With(attr::Expandable(!entry.children.empty()))
      .TakingFocus()
      .Showing(PromptText(*control))
      .OnActivate([control] { AddFavouriteEntry(control); })
      .On(gui::WidgetEvent::kFocusGained,
          [control](UiNode&, const gui::WidgetReport&) {
            // The help label reads this text through a lambda, so the page has to be refreshed for
            // it to show.
            State().help = HelpText(*control);
            Refresh(*State().page);
          })
      .Holding(children);
}

// The tree area owns the new column; `trees` notes it weakly, and the returned pointer is for
// immediate use by ShowPickerTree.
UiNode* BuildPickerTree(const engine::PageRecord& page) {
  std::vector<PageItemDesc> entries;
  for (const PickerEntry& entry : PickerTree(page)) entries.push_back(TreeEntry(entry));
  UiNode& tree = State().tree_area->AppendChildNode(Column().At(5, 2, 459, 512).Holding(entries));
  State().trees[page.form_id] = &tree;
  return &tree;
}

// Called by the tabs and at each opening. All built trees are hidden first, so that one at most is
// visible in the shared area.
void ShowPickerTree(engine::FormId form) {
  Picker& state = State();
  for (const auto& [id, tree] : state.trees) {
    if (tree) tree->SetHidden(true);
  }
  // For a form not shown before, the lookup itself adds an empty entry, which gives null and leads
  // to the building below.
  UiNode* tree = state.trees[form].get();
  if (tree == nullptr) {
    const engine::PageRecord* page = FindPageByFormId(form);
    if (page == nullptr) return;
    tree = BuildPickerTree(*page);
  }
  // A tree from an earlier visit was hidden by the loop above.
  tree->SetHidden(false);
  state.shown_tree = tree;
  state.shown_form = form;
  Refresh(*state.page);
  // Through its tab, which the list then marks.
  if (UiNode* tab = state.tabs[form].get()) FocusNode(*tab);
  FocusNode(*tree);
}

// The flag records the last use of the switch, not the state of single entries. A form without a
// flag starts at false, so the first press expands.
void ToggleExpandAll() {
  Picker& state = State();
  UiNode* tree = state.shown_tree.get();
  if (tree == nullptr || tree->view() == nullptr) return;
  bool& expanded = state.expanded[state.shown_form];
  expanded = !expanded;
  // The broadcast goes through the tree's view, which is why a missing view ends the function
  // before the flag is flipped.
  tree->view()->Broadcast(expanded ? gui::NotifyCode::kExpandAll : gui::NotifyCode::kCollapseAll);
  FocusNode(*tree);
  // The switch's caption is read from the flag and changes with this refresh.
  Refresh(*state.page);
}

// To the focused entry of the tree on show, or its first.
void TurnTreePage(KeyAction key) {
  // A press on a toolbar button can leave the focus outside the tree. It is then moved into the
  // tree and asked for again, and the widget that has it gets the key as if it had been typed.
  UiNode* tree = State().shown_tree.get();
  if (tree == nullptr) return;
  UiNode* focused = FocusedNode();
  if (focused == nullptr || !focused->IsInside(*tree)) {
    FocusNode(*tree);
    focused = FocusedNode();
  }
  if (focused != nullptr && focused->widget() != nullptr) focused->widget()->OnKey(key);
}

std::vector<PageItemDesc> PageTabs() {
  std::vector<PageItemDesc> tabs;
  for (const Ref<engine::PageRecord>& page : TabPages()) {
    if (page->form_id == kFavouritesForm) continue;
    const engine::FormId form = page->form_id;
    // Each button is bound to its element of `tabs`. References into a std::map stay valid while
    // further forms are inserted, so earlier tabs are not disturbed.
    tabs.push_back(Button(PageTitle(*page), kTabButton, [form] { ShowPickerTree(form); }).Named(State().tabs[form]));
  }
  return tabs;
}

Ref<UiNode> BuildPickerPage() {
  Picker& state = State();
  return Page("favourites picker", kPickerScreen)
      .OnDismiss(ReturnToCurrentPage)
      .Holding({
          Label(str::kSetupTreeMapTitle, theme::kTitle).At(143, 76, 469, 28),
          Label(str::kFavouriteListTitle, theme::kTitle).At(624, 76, 382, 28),
          Panel(theme::kCard).At(15, 108, 127, 550).Holding({Column(kTabList).Holding(PageTabs())}),
          Panel(theme::kCard).At(143, 108, 469, 516).Named(state.tree_area),
          Panel(theme::kCard)
              .At(143, 626, 469, 31)
              .Holding({
                  Button(str::kTreePageUp, kToolButton, [] { TurnTreePage(KeyAction::kPageUp); }).At(6, 2),
                  Button(str::kTreePageDown, kToolButton, [] { TurnTreePage(KeyAction::kPageDown); }).At(96, 2),
                  Button(
                      [] {
                        // Read at each refresh for the form then on show. A form whose switch was
                        // never used gives false, and so the caption for expanding.
                        return engine::EngineString(State().expanded[State().shown_form] ? str::kCollapseAll
                                                                                         : str::kExpandAll);
                      },
                      kToolButton, ToggleExpandAll)
                      .At(330, 2),
              }),
          Panel(theme::kCard).At(624, 108, 382, 357).Holding({Column().At(10, 4, 362, 349).Named(state.list)}),
          // Room for three lines of help above the keys.
          Label([] { return State().help; }, theme::kParagraph).At(630, 473, 370, 57),
          Label(str::kFavouritesHelp, kHelpBox).At(630, 532, 370, 88),
          Panel()
              .At(623, 624, 384, 35)
              .Holding({
                  Button(str::kRecoverDefaultFavourites, kPickerButton, OnRecoverDefault).At(0, 0, 124, 35),
                  Button(str::kDeleteAllFavourites, kPickerButton, OnDeleteAll).At(130, 0, 124, 35),
                  Button(str::kExitEsc, kPickerButton, ReturnToCurrentPage).At(260, 0, 124, 35),
              }),
      });
}

// The page, its trees and their expanded entries survive closing. Filling the list has to wait for
// the page, as State().list is named while that is built.
void OpenPicker() {
  Picker& state = State();
  if (!state.page) {
    state.page = BuildPickerPage();
    FillFavouritesList();
  }
  ShowPage(*state.page);
  // After ShowPage, because this moves the focus into the page. Each opening starts at this form,
  // whichever tree was shown last.
  ShowPickerTree(kStartForm);
}

}  // namespace

void OnFavouritesKey() {
  if (IsLastShown(AdvancedRoot())) OpenPicker();
}

void OnFavouritesButton() { OnFavouritesKey(); }

}  // namespace frontend
