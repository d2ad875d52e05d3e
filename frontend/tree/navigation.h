// Which page is on the screen, where the user returns to from a dialog, and the focus.
#pragma once

#include "frontend/tree/ui_node.h"

namespace frontend {

// Puts the page on top, refreshes it and gives it the keys; its root gets a tick once a second. The pages that it had
// opened over itself go away. Without `focus`, the focus stays if the page was on show already, and otherwise goes to
// its first item. The caller keeps the page: it leaves the screen when it is dropped.
void ShowPage(UiNode& page, UiNode* focus = nullptr);

UiNode* LastShownPage();
inline bool IsLastShown(const UiNode* page) { return page != nullptr && page == LastShownPage(); }

// The page that the user is working in, such as a mode's root, as opposed to a dialog over it; and the item to focus
// when it comes back. ShowPage() notes that item by itself as it leaves the page.
Weak<UiNode>& CurrentPage();
Weak<UiNode>& CurrentFocusItem();

// Makes `page` the current one, and shows it.
void EnterPage(UiNode& page, UiNode* focus = nullptr);
// Shows the current page, or the blank one if there is none.
void ReturnToCurrentPage();
// All black: what lies beneath everything else.
UiNode& BlankPage();

// Shows `page` and runs a loop until a handler sets `done` or setup ends. Then the page that was on show before comes
// back with its focus, so dialogs may nest. The hot keys rest meanwhile.
void RunModalPage(UiNode& page, const bool& done, UiNode* focus = nullptr);
bool IsModalPageOpen();

// Ends the main loop after this pass, and with it every modal page. The front end then resets the machine if
// engine::Flags().reset_requested is set.
void LeaveSetup();

// Every page that was ever shown asks its items again, when it next comes up: for a new language, or new values.
void RefreshAllPageTexts();

UiNode* FocusedNode();
// Focuses the node or else the first item within it, and scrolls there. False if nothing in it takes the focus.
bool FocusNode(UiNode& node);

}  // namespace frontend
