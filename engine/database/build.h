// Building the setup database from the setup data and the forms that are installed now.
#pragma once

#include "platform/base/result.h"

namespace engine {

// Takes the prebuilt pages of unchanged form sets, parses the others, and starts to watch for package changes. While
// SendForm runs, only its form sets take part. What an earlier build left, when nothing ended it, goes first.
Status BuildSetupDatabase();
// Ends the build: the database goes back to the setup data's own tables, and what watched the pages goes with them.
void FreeSetupDatabase();

// Builds the database, the defaults and the cache anew, and creates the password variable when it is missing.
Status ReloadSetupData();

}  // namespace engine
