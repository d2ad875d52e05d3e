// The main page, which no form describes: it has an entry for each tab of the board and for each parsed form set.
#pragma once

#include "engine/database/database.h"

namespace engine {

// Makes page 0 from its prebuilt controls, which learn the titles of the form sets that they lead to.
void BuildMainPage();
void AppendMainPageEntry(HiiHandle form_set, PageId destination, StringId prompt = 0);
// Whether the page is one of the board's tabs.
bool IsSpecialTab(const PageFields& page);

}  // namespace engine
