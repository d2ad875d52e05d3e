// The advanced mode: a tab for each top-level page of the engine, and every page as a list of control rows.
#pragma once

#include <functional>

#include "engine/database/records.h"
#include "frontend/tree/ui_node.h"
#include "platform/uefi/hii_config_access.h"

namespace frontend {

struct RowHost;

// Once in a run, after the setup database. It builds the start tab's page; the pages that people open most follow at
// the first pass of the main loop, once the first frame is on the screen.
void BuildAdvancedMode();
void BuildEagerPages();
// Null until then.
UiNode* AdvancedRoot();

// Makes it the current page and shows it at its start tab, or else at its first. False when it has no tab.
bool EnterAdvancedMode();
// The same, where the user left it.
void ReturnToAdvancedMode();

// These two bring the advanced mode up to date, but do not put it on top.
void GoToPage(engine::PageId page);
void GoToControl(const engine::ControlRecord& control);
// To the page that the present one was reached from. False on a tab's own page.
bool GoToParentPage();

// Null while it shows none.
engine::PageRecord* CurrentAdvancedPage();
// The tab under which that page stands.
UiNode* LastTabItem();

// Expands the repeated groups of the present page anew, for when a list of boot options, drives or the like has
// changed.
void ShowRebuiltPage();
// The same, only where the number of elements has changed, such as when a driver comes or goes: for between two passes
// of the main loop.
void RefreshRepeatedGroups();

// A driver's callback shows a form set of its own with SendForm, such as a file picker, and waits for the answer: its
// page in the page area, and the main loop again until its callback asks to leave (EndNestedForms), or the user leaves
// its first page; then the page that was on show comes back. Unsupported before the advanced mode is built, and while
// another one is on show.
Result<uefi::BrowserActionRequest> ShowNestedForms(engine::PageId page, const std::function<void()>& between_passes);
void EndNestedForms(uefi::BrowserActionRequest request);
// Whether `page` is the first one of the form set that ShowNestedForms shows, and whether that is the form set.
bool IsNestedTopPage(engine::PageId page);
bool ShowsNestedFormSet(uefi::HiiHandle form_set);

// The engine has removed a page, or parsed a form set again.
void OnPageRemoved(const engine::PageRecord& page);
void RebindItemTree();

// For the rows of the engine's settings, on its pages and wherever else a row leads to them, as the search results.
const RowHost& AdvancedRowHost();

// Puts a text into the help line, looked up again whenever the page's texts are, as after a change of language.
void ShowControlHelp(std::function<Text()> help);

}  // namespace frontend
