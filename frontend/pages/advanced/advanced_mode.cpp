#include "frontend/pages/advanced/advanced_mode.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "boot/options/boot_entries.h"
#include "boot/passwords/drive_settings.h"
#include "boot/setup/choices.h"
#include "boot/state.h"
#include "engine/database/conditions.h"
#include "engine/database/database.h"
#include "engine/database/special_controls.h"
#include "engine/hii/callbacks.h"
#include "engine/hii/driver_health.h"
#include "engine/hii/strings.h"
#include "engine/setup_flags.h"
#include "engine/variables/cache.h"
#include "engine/variables/store.h"
#include "frontend/controls/control_row.h"
#include "frontend/forms.h"
#include "frontend/monitor/tuning_preset.h"
#include "frontend/pages/advanced/general_help.h"
#include "frontend/pages/chrome.h"
#include "frontend/pages/easy/easy_mode.h"
#include "frontend/pages/exit/change_review.h"
#include "frontend/pages/exit/confirmations.h"
#include "frontend/pages/fans/fan_control_page.h"
#include "frontend/pages/favourites/favourite_list.h"
#include "frontend/pages/favourites/favourites_picker.h"
#include "frontend/pages/monitor_panel.h"
#include "frontend/storage/settings.h"
#include "frontend/tree/navigation.h"
#include "frontend/tree/page_items.h"
#include "gui/containers/page_container.h"
#include "gui/core/application.h"
#include "gui/widgets/image_item.h"
#include "platform/base/byte_reader.h"
#include "platform/base/format.h"
#include "platform/base/lifetime.h"
#include "strings/advanced.h"
#include "strings/engine.h"
#include "strings/monitor.h"

namespace frontend {
namespace {

using engine::ControlRecord;
using engine::PageId;
using engine::PageRecord;

// --- The frame, in the 1024 x 768 design.

constexpr int kSetupTop = kContentTop;
constexpr int kTabBarX = 44;
constexpr int kTabBarWidth = 749;
constexpr int kTabHeight = 29;
constexpr int kTabWidth = 120;  // Narrower when more tabs must share the bar.
constexpr int kPageAreaY = 30;
constexpr int kPageWidth = 837;
constexpr int kPageHeight = 466;
constexpr int kListY = 5;
constexpr int kListHeight = 456;
constexpr int kHelpY = 514;
constexpr int kMonitorX = 844;

constexpr Layout kVersionLine = theme::kCaption + attr::LabelAlign(Align::kEnd);
constexpr Layout kSetupArea = Box(0, kSetupTop, 1024, 607) + attr::Navigation(gui::NavigationMode::kPassThrough);
constexpr Layout kTabBar = Box(kTabBarX, 0, kTabBarWidth, kTabHeight) + attr::ActivateItemsOnFocus(true) +
                           attr::TracksLinkEnd(true) + attr::Background(theme::kBand) + attr::ListSpacing(0);
constexpr Layout kTab = theme::kBody + attr::TextColour(theme::kSoftText) +
                        attr::TextColour.WhileActive(theme::kAccent) + attr::SelectedColour(theme::kAccent) +
                        attr::MarginX(4) + attr::Background.Hovered(theme::kHoverWash) +
                        attr::Background.WhileFocused(theme::kAccentWash);
constexpr Layout kTabUnderline = Box(0, kTabHeight, kTabBarWidth + kTabBarX, 1) + attr::Background(theme::kLine);
// A page that slides in stays within the area.
constexpr Layout kPageArea = Box(0, kPageAreaY, kPageWidth, kPageHeight) + attr::ClipChildren(true);
constexpr Layout kPage = Box(0, 0, kPageWidth, kPageHeight) + attr::Background(theme::kSurface);
constexpr Layout kRowList = Box(10, kListY, kPageWidth - 10, kListHeight) + attr::ListSpacing(0);
constexpr Layout kHelpLine = Box(50, kHelpY, 777, 44) + theme::kBody + attr::TextColour(theme::kSoftText) +
                             attr::WrapLabel(true) + attr::LabelVAlign(Align::kStart);
constexpr Layout kHelpIcon = Box(18, kHelpY + 2, 20, 20) + attr::Image(art::kDialogNotice);
constexpr Layout kMonitorPanel = Box(kMonitorX, kSetupTop - 1, 180, 608) + theme::kCard;
constexpr Layout kMonitorTitle = Box(12, 10, 156, 25) + theme::kHeading;

// The back row: an arrow and the path of the page.
constexpr Layout kBackRow = attr::Width(816) + attr::FitHeight(true) + attr::PaddingX(10) + attr::PaddingY(4) +
                            attr::GapX(12) + theme::kRowHighlight;
constexpr Layout kBackArrow =
    Size(15, 25) + attr::Image(art::kPresetPrevious) + attr::Image.WhileActive(art::kPresetPreviousActive);
constexpr Layout kBackButton =
    Size(736, 25) + theme::kFlatButton + attr::LabelAlign(Align::kStart) + attr::TextColour(theme::kAccent);

// Built ahead of use, for their speed: the start tab before the first frame, then those that people open most.
constexpr engine::FormId kEagerForms[] = {kTuningForm, kAdvancedForm, kFavouritesForm, kMonitorForm,
                                          kBootForm,   kToolForm,     kExitForm};

// Holds a group's element count; "PlatformLangCodes" has one element.
constexpr TextView kLanguageCodes = u"PlatformLangCodes";
constexpr engine::QuestionId kBeforeExpanding = 0xFFFE;

struct PageEntry {
  Ref<PageRecord> page;
  Ref<UiNode> node;
  Weak<UiNode> list;
  std::vector<uint16_t> group_sizes;  // Of its repeated groups, as they were expanded.
};

struct Tab {
  Weak<UiNode> node;
  Ref<PageRecord> page;
  PageId remembered;  // The page last visited under this tab.
};

// A form set that a driver's callback shows, and waits for.
struct NestedForms {
  uefi::HiiHandle form_set = nullptr;
  PageId top = engine::kNoPage;
  PageId return_to = engine::kNoPage;  // The page that was on show.
  bool done = false;
  uefi::BrowserActionRequest request = uefi::BrowserActionRequest::kNone;
};

struct AdvancedMode {
  Ref<UiNode> root;
  Weak<UiNode> tab_bar;
  Weak<UiNode> page_area;
  Weak<UiNode> help_line;
  Weak<UiNode> faq_card;
  std::deque<PageEntry> pages;  // Entries stay where they are while others are added at the end.
  std::vector<Tab> tabs;
  std::function<Text()> help;  // Of the row that has the focus.
  PageEntry* current = nullptr;
  Weak<UiNode> last_tab;
  engine::FormId current_form = kStartForm;
  std::optional<ControlKey> focus_to_restore;  // Of the row that had the focus on a page that its driver rebuilt.
  // While the favourites' tab is open: the pages opened from its list, one beneath the other. Their way back leads to
  // the list, and the tab keeps them for when it is opened again.
  bool in_favourites = false;
  std::vector<PageId> favourites_trail;
  bool eager_pages_pending = false;
  std::optional<NestedForms> nested;
};

AdvancedMode& State() { return StateOf<Lifetime::kRun, AdvancedMode>(); }

PageEntry* FindPageEntry(PageId id) {
  for (PageEntry& entry : State().pages) {
    if (entry.page->id == id && entry.page->IsLive()) return &entry;
  }
  return nullptr;
}

Tab* TabOfPage(const PageRecord& page) {
  const std::vector<const PageRecord*> path = PathToPage(page);
  for (Tab& tab : State().tabs) {
    if (tab.page.get() == path.front()) return &tab;
  }
  return nullptr;
}

Tab* FavouritesTab() {
  for (Tab& tab : State().tabs) {
    if (IsBoardForm(*tab.page, kFavouritesForm)) return &tab;
  }
  return nullptr;
}

// A page opened from the favourites' list names its way from there, and one that a driver's callback shows names the
// way to the page it was shown from.
Text BackRowText(const PageRecord& page) {
  const AdvancedMode& state = State();
  if (state.nested && page.hii_handle == state.nested->form_set) {
    const PageRecord* caller = engine::GetPageRecord(state.nested->return_to);
    if (caller != nullptr && caller->IsLive()) return BackRowText(*caller) + u"\\" + PagePathText(page);
  }
  const auto at = std::ranges::find(state.favourites_trail, page.id);
  const Tab* favourites = FavouritesTab();
  if (!state.in_favourites || at == state.favourites_trail.end() || favourites == nullptr) return PagePathText(page);
  Text path = PageTitle(*favourites->page);
  for (auto step = state.favourites_trail.begin(); step != at + 1; ++step) {
    if (const PageRecord* record = engine::GetPageRecord(*step)) path += u"\\" + PageTitle(*record);
  }
  return path;
}

// --- Repeated groups: one control on the form, one row for each element of a list.

// What other drivers offer on the Tool tab, in the variable that counts them: a 16-bit count, then an entry for each.
// Setup calls the driver back with the question when its row is chosen.
struct [[gnu::packed]] DriverToolEntry {
  uint64_t hii_handle;
  uefi::StringId prompt;
  engine::QuestionId question;
};
static_assert(sizeof(DriverToolEntry) == 12);

// Anyone may write the variable, so an entry counts only with the handle of a form set that is installed.
std::optional<DriverToolEntry> FindDriverTool(uint16_t n) {
  const Bytes list = engine::GetVariableByIndex(engine::kCallbackListVariable);
  ByteReader in(list);
  const Result<uint16_t> count = in.Read<uint16_t>();
  if (!count || n >= *count || IsError(in.Skip(size_t{n} * sizeof(DriverToolEntry)))) return std::nullopt;
  const Result<DriverToolEntry> entry = in.Read<DriverToolEntry>();
  if (!entry) return std::nullopt;
  const engine::FormSetEntry* form_set = engine::FindFormSet(reinterpret_cast<uefi::HiiHandle>(entry->hii_handle));
  if (form_set == nullptr || !form_set->package) return std::nullopt;
  return *entry;
}

// The texts of a submenu clone that stands for element `n`.
void NameElement(ShownControl& shown, const engine::SpecialCondition& condition, uint16_t n) {
  ControlRecord& clone = *shown.control;
  if (clone.type != engine::ControlType::kSubmenu) return;
  switch (condition.record->kind) {
    case engine::SpecialKind::kBootOptions:
      shown.prompt = boot::GetBootEntryName(n, boot::EntryOrder::kBootOrder);
      return;
    case engine::SpecialKind::kFormCallback:
      if (const std::optional<DriverToolEntry> tool = FindDriverTool(n)) {
        // The help stays the template's, which the tool's own strings do not hold.
        shown.help = HelpText(clone);
        clone.hii_handle = reinterpret_cast<uefi::HiiHandle>(tool->hii_handle);
        clone.prompt = tool->prompt;
        clone.question_id = tool->question;
      }
      return;
    case engine::SpecialKind::kLegacyGroups:
      if (const boot::BootOptionRecord* group = boot::FindLegacyGroup(n)) {
        shown.prompt = engine::EngineString(boot::LegacyGroupTitle(*group));
      }
      return;
    case engine::SpecialKind::kDriverPages: {
      const std::vector<Ref<PageRecord>> drivers = engine::DriverPages();
      if (n >= drivers.size()) return;
      const PageRecord& page = *drivers[n];
      shown.prompt = PageTitle(page);
      if (const Result<engine::FormSetTitle> title = engine::GetFormSetTitle(page.hii_handle)) {
        shown.help = engine::GetHiiString(page.hii_handle, title->help);
      }
      clone.destination = page.id;
      return;
    }
    case engine::SpecialKind::kDrives:
      if (const uefi::StringId label = boot::UpdateIdeSecDevVariable(n)) shown.prompt = engine::EngineString(label);
      return;
    case engine::SpecialKind::kHealthDrivers:
      shown.prompt = engine::GetDriverHealthDriverText(n);
      return;
    case engine::SpecialKind::kHealthItems:
      shown.prompt = engine::GetDriverHealthItemText(n);
      return;
    default:
      return;
  }
}

uint16_t ElementCount(const engine::SpecialCondition& condition) {
  const engine::VariableRecord* variable = engine::GetVariableRecord(condition.variable);
  if (variable == nullptr) return 0;
  if (variable->name == kLanguageCodes) return 1;
  if (condition.variable == engine::kCallbackListVariable) engine::RefreshVariableCacheEntry(condition.variable);
  return engine::GetVariableValue<uint16_t>(condition.variable).value_or(0);
}

// The one-ofs of the orders and the language, whose choices the boot manager makes for each element.
bool HasEngineChoices(engine::SpecialKind kind, const ControlRecord& clone) {
  switch (kind) {
    case engine::SpecialKind::kBootOptions:
      return clone.variable == engine::kBootOrderVariable;
    case engine::SpecialKind::kDriverOptions:
      return clone.variable == engine::kDriverOrderVariable;
    case engine::SpecialKind::kLanguages:
    case engine::SpecialKind::kLegacyGroups:
      return true;
    default:
      return false;
  }
}

// Counted over the boot or driver options, element `i` stands for an option that may be hidden. The two deletion pages
// list every option.
bool IsHiddenElement(engine::VariableIndex counter, engine::VariableIndex variable, uint16_t i) {
  constexpr engine::VariableIndex kDeletions[] = {
      engine::kDeleteBootOptionVariable, engine::kDeleteBootOptionRowsVariable, engine::kDeleteDriverOptionRowsVariable,
      engine::kDeleteDriverOptionVariable};
  if (!boot::State().hide_hidden_options || std::ranges::count(kDeletions, variable) != 0) return false;
  const boot::BootOptionRecord* option = nullptr;
  if (counter == engine::kBootManagerVariable || counter == engine::kDriverManagerVariable) {
    const std::vector<boot::BootOptionRecord>& options =
        (counter == engine::kBootManagerVariable ? boot::BootOptions() : boot::DriverOptions()).options;
    option = i < options.size() ? &options[i] : nullptr;
  } else if (counter == engine::kBootNowCountVariable) {
    const std::optional<boot::BootEntry> entry = boot::FindBootEntry(i, boot::EntryOrder::kBootOrder);
    option = entry ? entry->option : nullptr;
  }
  return option != nullptr && option->hidden();
}

void ExpandRepeatedControls(UiNode& list, const ControlRecord& control) {
  const std::optional<engine::SpecialCondition> condition = engine::FindConditionQuestion(control);
  if (!condition) return;
  if (condition->record->asks_owner_before_expanding) {
    Discard(engine::CallFormCallbackChanged(control.hii_handle, kBeforeExpanding, 0));
  }
  const bool is_one_of = control.type == engine::ControlType::kOneOf;
  const bool counts_boot_options = condition->record->kind == engine::SpecialKind::kBootOptions && !is_one_of;
  // A chooser of an order stands for a place in it, which a skipped element does not take.
  const bool keeps_its_place = is_one_of && (condition->variable == engine::kBootManagerVariable ||
                                             condition->variable == engine::kDriverManagerVariable);
  const uint16_t count = ElementCount(*condition);
  uint16_t skipped = 0;
  for (uint16_t i = 0; i < count; ++i) {
    if (counts_boot_options && boot::IsBootEntryDisabled(i, boot::EntryOrder::kBootOrder)) {
      ++skipped;
      continue;
    }
    if (IsHiddenElement(condition->variable, control.variable, i)) {
      ++skipped;
      continue;
    }
    ShownControl shown{engine::CloneControl(control, keeps_its_place ? i - skipped : i)};
    if (control.type == engine::ControlType::kOneOf) {
      shown.number = i - skipped + 1u;
      boot::BuildRunTimeChoices(*shown.control);
      // Evaluating the condition runs the element's value expressions at its own place, before the flag of changes is
      // cleared below. The first element's place is the template's own.
      if (i != 0 && HasEngineChoices(condition->record->kind, *shown.control))
        engine::GetControlCondition(*shown.control);
    }
    NameElement(shown, *condition, i);
    BuildControlRow(list, shown, RowPlace::kAdvancedPage, AdvancedRowHost());
  }
  // Making the clones' choices is no change of the user's.
  engine::Flags().setup_values_changed = false;
}

std::vector<uint16_t> GroupSizes(const PageRecord& page) {
  std::vector<uint16_t> sizes;
  for (const Ref<ControlRecord>& control : page.controls()) {
    if (engine::GetConditionValue(*control) != engine::kRepeatedGroup) continue;
    const std::optional<engine::SpecialCondition> condition = engine::FindConditionQuestion(*control);
    sizes.push_back(condition ? ElementCount(*condition) : 0);
  }
  return sizes;
}

void FillRows(PageEntry& entry) {
  entry.group_sizes = GroupSizes(*entry.page);
  UiNode& list = *entry.list;
  list.RemoveChildren();
  const PageRecord& page = *entry.page;
  if (!IsTopLevelPage(page) || IsNestedTopPage(page.id)) {
    const Ref<UiNode> back = Flow(kBackRow).Holding({
        Item<gui::CImageItem>(kBackArrow),
        Button([page = Ref<PageRecord>(entry.page)] { return BackRowText(*page); }, kBackButton,
               [] { GoToParentPage(); }),
    });
    list.AppendChildNode(back);
  }
  // The favourites' tab shows the user's favourites, each bound to its own page.
  if (IsBoardForm(page, kFavouritesForm)) {
    for (const Ref<ControlRecord>& control : FavouriteControls()) {
      BuildControlRow(list, {control}, RowPlace::kFavourites, AdvancedRowHost());
    }
    FavouritesChanged() = false;
    return;
  }
  for (const Ref<ControlRecord>& control : page.controls()) {
    if (engine::GetConditionValue(*control) == engine::kRepeatedGroup) {
      ExpandRepeatedControls(list, *control);
    } else {
      BuildControlRow(list, {control}, RowPlace::kAdvancedPage, AdvancedRowHost());
    }
  }
}

PageEntry* BuildPageContent(PageRecord& page) {
  if (!IsShownPage(page) || State().page_area == nullptr) return nullptr;
  if (PageEntry* entry = FindPageEntry(page.id); entry && entry->page.get() == &page) return entry;
  PageEntry entry{Ref<PageRecord>(&page)};
  entry.node = Panel(kPage).Holding({Column(kRowList).Named(entry.list)});
  entry.node->SetName("advanced page");
  entry.node->SetHidden(true);
  State().page_area->AppendChildNode(entry.node);
  FillRows(entry);
  State().pages.push_back(std::move(entry));
  return &State().pages.back();
}

PageEntry* FindOrBuildPage(PageId id) {
  if (PageEntry* entry = FindPageEntry(id)) return entry;
  PageRecord* page = engine::GetPageRecord(id);
  return page ? BuildPageContent(*page) : nullptr;
}

void HideAllPages() {
  for (PageEntry& entry : State().pages) entry.node->SetHidden(true);
}

const ControlRecord* FindControlOnPage(const PageRecord& page, ControlKey key) {
  for (const Ref<ControlRecord>& control : page.controls()) {
    if (KeyOf(*control) == key) return control.get();
  }
  return nullptr;
}

// Expands the page's groups again when a list behind one has grown or shrunk. True when it did.
bool RefreshRepeatedControls(PageEntry& entry) {
  if (!entry.list || GroupSizes(*entry.page) == entry.group_sizes) return false;
  FillRows(entry);
  return true;
}

// Makes it the page that the page area shows, for the next refresh.
void SelectAdvancedPage(PageEntry& entry) {
  AdvancedMode& state = State();
  if (IsBoardForm(*entry.page, kFavouritesForm) && FavouritesChanged()) FillRows(entry);
  RefreshRepeatedControls(entry);
  HideAllPages();
  const Ref<UiNode> node = entry.node;
  const PageId id = entry.page->id;
  state.current = &entry;
  state.current_form = entry.page->form_id;
  engine::CurrentPageIndex() = id;
  node->SetHidden(false);
  state.help = nullptr;
  if (IsBoardForm(*entry.page, kFavouritesForm)) {
    state.in_favourites = true;
    state.favourites_trail.clear();
  }
  if (Tab* tab = state.in_favourites ? FavouritesTab() : TabOfPage(*entry.page)) {
    tab->remembered = id;
    state.last_tab = tab->node;
  }
}

void FocusAdvancedPage(PageEntry& entry) {
  AdvancedMode& state = State();
  const Ref<UiNode> node = entry.node;
  if (IsLastShown(state.root.get())) {
    // Through the tab, which the bar then marks as the one that is open.
    if (state.last_tab) FocusNode(*state.last_tab);
    UiNode* row = nullptr;
    if (const std::optional<ControlKey> key = std::exchange(state.focus_to_restore, std::nullopt)) {
      if (const ControlRecord* control = FindControlOnPage(*entry.page, *key))
        row = FindRowOfControl(*entry.list, *control);
    }
    if (row == nullptr || !FocusNode(*row)) FocusNode(*node);
  }
}

// Shows the page in the page area and puts the focus on its first row.
void ShowAdvancedPage(PageEntry& entry, bool focus_page) {
  SelectAdvancedPage(entry);
  if (State().root) Refresh(*State().root);
  if (focus_page) FocusAdvancedPage(entry);
}

void AnimatePageChange(UiNode& page) {
  if (!PageAnimationsOn() || page.widget() == nullptr) return;
  page.WidgetAs<gui::CPageContainer>()->StartPageTransition(gui::PageTransition::kSlideIn);
}

void OnTabActivated(Tab& tab) {
  AdvancedMode& state = State();
  state.in_favourites = IsBoardForm(*tab.page, kFavouritesForm);
  // A changed list is shown first.
  if (state.in_favourites && FavouritesChanged()) tab.remembered = tab.page->id;
  PageEntry* entry = FindOrBuildPage(tab.remembered);
  if (entry == nullptr) entry = FindOrBuildPage(tab.page->id);
  if (entry == nullptr || entry == State().current) return;
  const bool other_form = entry->page->form_id != State().current_form;
  ShowAdvancedPage(*entry, /*focus_page=*/true);
  if (other_form) AnimatePageChange(*entry->node);
}

PageItemDesc TabButton(Tab& tab, int width) {
  const Ref<PageRecord> page = tab.page;
  const PageId id = page->id;
  return Button([page] { return PageTitle(*page); }, kTab,
                [id] {
                  for (Tab& tab : State().tabs) {
                    if (tab.page->id == id) return OnTabActivated(tab);
                  }
                })
      .Sized(width, kTabHeight);
}

void BuildMenuTabs() {
  AdvancedMode& state = State();
  for (const Ref<PageRecord>& page : TabPages()) state.tabs.push_back({nullptr, page, page->id});
  if (state.tabs.empty()) return;
  const int width = std::min(kTabWidth, kTabBarWidth / static_cast<int>(state.tabs.size()));
  for (Tab& tab : state.tabs) {
    const Ref<UiNode> node = TabButton(tab, width);
    tab.node = node;
    state.tab_bar->AppendChildNode(node);
  }
}

Text HelpText() { return State().help ? State().help() : Text(); }

Ref<UiNode> BuildAdvancedFrame() {
  AdvancedMode& state = State();
  const Ref<UiNode> root =
      Page("advanced")
          .With(theme::kTabBetweenAreas)
          // From a page below a tab to its parent; from a tab's own page out of setup.
          .OnDismiss([] {
            if (!GoToParentPage()) OnEscapeKey();
          })
          .OnTick([] {
            if (PageEntry* entry = State().current; entry && entry->list) RefreshTimedRows(*entry->list);
          })
          .Holding({
              TopBar(str::kAdvancedModeTitle,
                     {LanguageButton(),
                      Button(str::kFavouritesButton, theme::kBarButton, OnFavouritesButton)
                          .WithTooltip(str::kFavouritesTooltip),
                      FanControlButton(str::kFanControlButton, theme::kBarButton), SearchButton(), LightingButton()}),
              Item<gui::CVornSetupPageContainer>(kSetupArea)
                  .Holding({
                      Fill(theme::kLine).With(kTabUnderline),
                      Row(kTabBar).Named(state.tab_bar),
                      Panel(kPageArea).Named(state.page_area),
                      Item<gui::CImageItem>(kHelpIcon),
                      Label(HelpText, kHelpLine).Named(state.help_line),
                  }),
              Panel(kMonitorPanel).Holding({Label(str::kHardwareMonitor, kMonitorTitle), HardwareMonitorPanel(4, 46)}),
              BottomBar({
                  Button(str::kLastModified, theme::kBarButton, ShowLastModifiedView),
                  Button(str::kEasyModeButton, theme::kBarButton, OnModeToggleKey),
                  Button(str::kHotKeysButton, theme::kBarButton, OnHelpKey).WithTooltip(str::kHotKeysTooltip),
                  FaqButton(state.faq_card),
              }),
              Label(str::kVersion, kVersionLine).At(560, 713, 450, 20),
              FaqCard(state.faq_card),
          });
  root->SetName("advanced");
  return root;
}

}  // namespace

const RowHost& AdvancedRowHost() {
  static constexpr RowHost kHost = {
      .go_to_page = GoToPage,
      .show_rebuilt_page = ShowRebuiltPage,
      .shown_page = CurrentAdvancedPage,
      .show_help = ShowControlHelp,
      .run_setup_action = RunExitAction,
      .ask_to_save_and_reset = ConfirmSaveAndReset,
  };
  return kHost;
}

void BuildAdvancedMode() {
  AdvancedMode& state = State();
  state.root = BuildAdvancedFrame();
  BuildMenuTabs();
  if (PageRecord* page = FindPageByFormId(kStartForm)) BuildPageContent(*page);
  state.eager_pages_pending = true;
  TakePartInSettings(SettingsMoment::kReplaced, ShowRebuiltPage);
  TakePartInSettings(SettingsMoment::kDefaultsReplaced, ShowRebuiltPage);
}

void BuildEagerPages() {
  if (!std::exchange(State().eager_pages_pending, false)) return;
  for (const engine::FormId form : kEagerForms) {
    if (PageRecord* page = FindPageByFormId(form)) BuildPageContent(*page);
  }
}

UiNode* AdvancedRoot() { return State().root.get(); }

bool EnterAdvancedMode() {
  AdvancedMode& state = State();
  if (!state.root || state.tabs.empty()) return false;
  // The start tab, or the first one when the board's forms are not all there, as under SendForm.
  Tab* start = &state.tabs.front();
  for (Tab& tab : state.tabs) {
    if (IsBoardForm(*tab.page, kStartForm)) start = &tab;
  }
  PageEntry* entry = FindOrBuildPage(start->page->id);
  if (entry == nullptr) return false;
  state.in_favourites = false;
  // The first showing makes the widgets with their values, and needs no refresh after it.
  const bool shown_before = state.root->widget() != nullptr;
  SelectAdvancedPage(*entry);
  EnterPage(*state.root);
  if (shown_before) Refresh(*state.root);
  FocusAdvancedPage(*entry);
  return true;
}

void ReturnToAdvancedMode() {
  AdvancedMode& state = State();
  if (!state.root) return;
  EnterPage(*state.root);
  if (state.current) ShowAdvancedPage(*state.current, /*focus_page=*/true);
}

void GoToPage(PageId page) {
  PageEntry* entry = FindOrBuildPage(page);
  if (entry == nullptr) return;
  AdvancedMode& state = State();
  const bool stays = entry == state.current;
  if (state.in_favourites && !stays && !IsBoardForm(*entry->page, kFavouritesForm)) {
    state.favourites_trail.push_back(page);
  }
  ShowAdvancedPage(*entry, /*focus_page=*/true);
}

void GoToControl(const ControlRecord& control) {
  // Under the tab of the control's own page.
  State().in_favourites = false;
  GoToPage(control.page);
  PageEntry* entry = State().current;
  if (entry == nullptr || entry->page->id != control.page || !entry->list) return;
  if (UiNode* row = FindRowOfControl(*entry->list, control)) FocusNode(*row);
}

bool GoToParentPage() {
  AdvancedMode& state = State();
  PageEntry* entry = state.current;
  if (entry == nullptr) return false;
  if (IsNestedTopPage(entry->page->id)) {
    EndNestedForms(uefi::BrowserActionRequest::kNone);
    return true;
  }
  if (state.in_favourites && !state.favourites_trail.empty()) {
    // A page of the way that its driver has taken away is passed over.
    PageEntry* previous = nullptr;
    while (previous == nullptr && !state.favourites_trail.empty()) {
      state.favourites_trail.pop_back();
      if (!state.favourites_trail.empty()) previous = FindOrBuildPage(state.favourites_trail.back());
    }
    if (const Tab* favourites = FavouritesTab(); previous == nullptr && favourites != nullptr) {
      previous = FindOrBuildPage(favourites->page->id);
    }
    if (previous != nullptr) ShowAdvancedPage(*previous, /*focus_page=*/true);
    return true;
  }
  if (IsTopLevelPage(*entry->page)) return false;
  GoToPage(entry->page->parent);
  return true;
}

PageRecord* CurrentAdvancedPage() { return State().current ? State().current->page.get() : nullptr; }

UiNode* LastTabItem() { return State().last_tab.get(); }

void ShowRebuiltPage() {
  PageEntry* entry = State().current;
  if (entry == nullptr || !entry->list) return;
  const UiNode* focused = FocusedNode();
  const ControlRecord* focused_control = focused ? ControlOf(*focused) : nullptr;
  const std::optional<ControlKey> focused_key = focused_control ? std::optional(KeyOf(*focused_control)) : std::nullopt;
  FillRows(*entry);
  if (State().root) Refresh(*State().root);
  if (!IsLastShown(State().root.get())) return;
  // The row that had the focus has a new node; the focus goes to it again. It may be a row of another driver's form.
  if (focused_key) {
    const ControlRecord* control = FindControlOnPage(*entry->page, *focused_key);
    if (control == nullptr) control = FindControl(*focused_key);
    if (control != nullptr) {
      if (UiNode* row = FindRowOfControl(*entry->list, *control); row && FocusNode(*row)) return;
    }
  }
  FocusNode(*entry->node);
}

void RefreshRepeatedGroups() {
  AdvancedMode& state = State();
  // The page on show went with its form set, and nothing took its place.
  if (state.current == nullptr && !state.tabs.empty() && IsLastShown(state.root.get())) {
    OnTabActivated(state.tabs.front());
  }
  PageEntry* entry = state.current;
  if (entry == nullptr || !RefreshRepeatedControls(*entry)) return;
  if (State().root) Refresh(*State().root);
  if (IsLastShown(State().root.get()) && FocusedNode() == nullptr) FocusNode(*entry->node);
}

Result<uefi::BrowserActionRequest> ShowNestedForms(PageId page, const std::function<void()>& between_passes) {
  AdvancedMode& state = State();
  gui::CApplication& application = gui::CApplication::Instance();
  if (!state.root || state.nested || application.IsMainLoopEnding()) return Status::kUnsupported;
  const PageRecord* record = engine::GetPageRecord(page);
  PageEntry* entry = FindOrBuildPage(page);
  if (record == nullptr || entry == nullptr) return Status::kNotFound;

  // The way back: the page, its row with the focus, and the favourites' trail, as they are.
  const Weak<UiNode> previous = CurrentPage();
  const UiNode* focused = FocusedNode();
  const ControlRecord* focused_control = focused ? ControlOf(*focused) : nullptr;
  const std::optional<ControlKey> focus = focused_control ? std::optional(KeyOf(*focused_control)) : std::nullopt;
  const std::vector<PageId> trail = state.favourites_trail;
  state.nested = NestedForms{record->hii_handle, page, state.current ? state.current->page->id : engine::kNoPage};
  // With its way back, which it has as the page of a form set that is shown over setup.
  FillRows(*entry);
  if (!IsLastShown(state.root.get())) EnterPage(*state.root);
  GoToPage(page);

  application.RunNestedMainLoop(state.nested->done, between_passes);

  const NestedForms ended = *std::exchange(state.nested, std::nullopt);
  state.favourites_trail = trail;
  if (application.IsMainLoopEnding()) return ended.request;
  if (FindOrBuildPage(ended.return_to) != nullptr) {
    state.focus_to_restore = focus;
    GoToPage(ended.return_to);
  }
  if (previous && previous.get() != state.root.get()) EnterPage(*previous);
  return ended.request;
}

void EndNestedForms(uefi::BrowserActionRequest request) {
  if (!State().nested) return;
  State().nested->request = request;
  State().nested->done = true;
}

bool IsNestedTopPage(PageId page) { return State().nested && State().nested->top == page; }

bool ShowsNestedFormSet(uefi::HiiHandle form_set) { return State().nested && State().nested->form_set == form_set; }

void OnPageRemoved(const PageRecord& page) {
  AdvancedMode& state = State();
  std::erase_if(state.tabs, [&](const Tab& tab) {
    if (tab.page.get() != &page) return false;
    if (tab.node && tab.node->parent()) tab.node->parent()->RemoveChildNode(*tab.node);
    return true;
  });
  for (auto entry = state.pages.begin(); entry != state.pages.end(); ++entry) {
    if (entry->page.get() != &page) continue;
    const bool was_current = state.current == &*entry;
    if (was_current) {
      // The engine shows the page again once it is rebuilt, and the focus goes back to its row.
      const UiNode* focused = FocusedNode();
      const ControlRecord* control = focused ? ControlOf(*focused) : nullptr;
      if (control) state.focus_to_restore = KeyOf(*control);
    }
    const PageId current = state.current && !was_current ? state.current->page->id : engine::kNoPage;
    if (entry->node->parent()) entry->node->parent()->RemoveChildNode(*entry->node);
    // Which moves the other entries.
    state.pages.erase(entry);
    state.current = FindPageEntry(current);
    return;
  }
}

void RebindItemTree() {
  // Rows find their controls again by their keys; groups are expanded anew, since their elements may have changed.
  AdvancedMode& state = State();
  const PageId current = state.current ? state.current->page->id : engine::kNoPage;
  for (PageEntry& entry : state.pages) {
    if (!entry.page->IsLive()) {
      if (PageRecord* page = engine::GetPageRecord(entry.page->id); page && page->IsLive()) entry.page = page;
    }
  }
  state.current = FindPageEntry(current);
  ShowRebuiltPage();
}

void ShowControlHelp(std::function<Text()> help) {
  AdvancedMode& state = State();
  if (!state.help && !help) return;
  state.help = std::move(help);
  if (state.help_line) Refresh(*state.help_line);
}

}  // namespace frontend
