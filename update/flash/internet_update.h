// The internet update: the question of the update method that the flash utility asks first, and the page on which the
// user chooses how the board connects, learns of the newest firmware on the maker's server, downloads it and hands it
// to the flash utility. The link stays up for the rest of the boot, so a second visit goes straight to the server.
#pragma once

#include "platform/base/bytes.h"
#include "platform/base/text.h"

namespace update {

// What the internet update needs of the flash utility, which the utility hands in before it shows its page. The flash
// page is the current page meanwhile.
struct FlashUtilityEntries {
  // Loads the file's own flash driver and lets it check the file, runs `on_accepted` once the file has passed, asks
  // with `headline` above the new firmware's model, version and date, flashes and resets. It returns only when the
  // file was refused, the user said no or a step failed, having shown why and the flash page again.
  void (*flash_file)(ByteSpan file, TextView headline, void (*on_accepted)(ByteSpan file));
  // The page's internet button shows string 597 again, which the internet update sets. May be null.
  void (*refresh_internet_button)();
  // The page is shown with the focus on its drive list, or on nothing without a volume. May be null.
  void (*show_drives)();
};
void AttachFlashUtility(const FlashUtilityEntries& entries);

// Asks how to update: from a storage device or over the internet. It lies over the flash page.
void ShowUpdateMethodPage();
// Forgets which method was pressed once, as leaving the flash utility does.
void ClearUpdateMethodChoice();

// The flash page's internet button. Switching the network stack on first needs a restart, which it asks for.
void OpenInternetUpdate();

}  // namespace update
