/*
 * Runs the search page: a box for the query above the rows of the settings found. OpenSearch notes
 * the page and focus to come back to and builds the page anew; committing the box calls RunQuery,
 * which fills the results, and CloseSearch goes back and drops the page. The box, the results and
 * the way back are shared through State().
 */
#include "frontend/pages/search/search_page.h"

#include "engine/database/special_controls.h"
#include "engine/hii/strings.h"
#include "frontend/controls/control_row.h"
#include "frontend/dialogs/popups.h"
#include "frontend/pages/advanced/advanced_mode.h"
#include "frontend/pages/easy/easy_mode.h"
#include "frontend/pages/search/setting_search.h"
#include "frontend/tree/navigation.h"
#include "frontend/tree/page_items.h"
#include "platform/base/format.h"
#include "platform/base/lifetime.h"
#include "strings/monitor.h"
#include "strings/search.h"

namespace frontend {
namespace {

using engine::EngineString;

constexpr size_t kLongestNotFoundText = 100;

constexpr Layout kSearchScreen = theme::kScreen + theme::kTabBetweenAreas;
constexpr Layout kHeader = attr::Background(theme::kBand);
constexpr Layout kSearchButton = theme::kDialogButton + attr::TextSize(theme::kSmallSize + 2);

// The page lives from OpenSearch to CloseSearch. The page to return to is held weakly, so the
// search does not keep it alive.
struct Search {
  Ref<UiNode> page;
  Weak<UiNode> edit;
  Weak<UiNode> results;
  Text query;
  Weak<UiNode> return_page;
  Weak<UiNode> return_focus;
};

Search& State() { return StateOf<Lifetime::kRun, Search>(); }

void CloseSearch() {
  Search& state = State();
  // If the page that was left no longer exists, the current page is shown instead.
  if (UiNode* page = state.return_page.get()) {
    EnterPage(*page, state.return_focus.get());
  } else {
    ReturnToCurrentPage();
  }
  // What was changed in the results shows on the setting's own page too.
  RefreshAllPageTexts();
  // Dropped only after another page has been entered. The next search builds its own page and
  // starts with an empty query.
  state.page = nullptr;
  state.query.clear();
}

void ShowResults(const std::vector<ControlKey>& found) {
  UiNode& results = *State().results;
  results.RemoveChildren();
  for (const ControlKey& key : found) {
    engine::ControlRecord* control = FindControl(key);
    // A key without a control at present is skipped, so there can be fewer rows than keys found.
    if (control == nullptr || engine::GetConditionValue(*control) == engine::kRepeatedGroup) continue;
    // The rows get the advanced mode's host, and a setting can be changed right in the results.
    BuildControlRow(results, {Ref<engine::ControlRecord>(control)}, RowPlace::kSearchResults, AdvancedRowHost());
  }
  results.MarkForRefresh(RefreshLevel::kRebuild);
  Refresh(*State().page);
}

// The shortened query is stored before it is checked, because the box reads its text from the
// state. A query that is too short leaves the former results standing.
void RunQuery(TextView query) {
  Search& state = State();
  state.query = Text(query.substr(0, kLongestQuery));
  if (!IsSearchableQuery(state.query)) {
    Discard(ShowMessageBoxStrings(u"", EngineString(str::kQueryTooShort)));
    return;
  }
  const std::vector<ControlKey> found = FindSettings(state.query);
  // Called for an empty result too, which clears the rows of the query before; the message comes
  // after that.
  ShowResults(found);
  if (found.empty()) {
    Text message = Format(EngineString(str::kSearchNoMatch), state.query);
    // The minimum lets resize only shorten: a text of 130 characters is cut to 100, one of 40
    // stays as it is.
    message.resize(std::min(message.size(), kLongestNotFoundText));
    Discard(ShowMessageBoxStrings(EngineString(str::kSearchNotFound), message));
  }
}

// Commits what the box holds, which runs the query.
void OnSearchOk() {
  if (UiNode* edit = State().edit.get(); edit && edit->widget()) edit->widget()->OnKey(KeyAction::kEnter);
}

// Building fills state.edit and state.results, on which OpenSearch and ShowResults rely. The page
// and both of its panels close the search when dismissed.
Ref<UiNode> BuildSearchPage() {
  Search& state = State();
  return Page("search", kSearchScreen)
      .OnDismiss(CloseSearch)
      .Holding({
          Panel(kHeader)
              .At(0, 80, 1024, 140)
              .OnDismiss(CloseSearch)
              .Holding({
                  Label(str::kSearchTooltip, theme::kTitle).At(110, 10, 330, 24),
                  TextEdit([] { return State().query; }, kLongestQuery, RunQuery)
                      .At(110, 40, 300, 30)
                      .Named(state.edit),
                  Button(str::kSearchOk, kSearchButton, OnSearchOk).At(250, 80, 70, 30),
                  Button(str::kSearchExit, kSearchButton, CloseSearch).At(330, 80, 70, 30),
                  Label(str::kSearchNote, theme::kParagraph).At(460, 10, 420, 100),
                  Divider().At(95, 129, 850, 1),
              }),
          Panel()
              .At(0, 220, 1024, 460)
              .OnDismiss(CloseSearch)
              .Holding({
                  Column().At(95, 0, 850, 460).Named(state.results),
              }),
      });
}

}  // namespace

void OpenSearch() {
  if (!IsLastShown(EasyRoot()) && !IsLastShown(AdvancedRoot())) return;
  Search& state = State();
  // Replaces the whole state, so nothing of an earlier search remains. The page and focus are
  // noted before EnterPage changes them.
  state = {.return_page = LastShownPage(), .return_focus = CurrentFocusItem()};
  state.page = BuildSearchPage();
  EnterPage(*state.page, state.edit.get());
}

}  // namespace frontend
