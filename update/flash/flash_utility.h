// The flash utility: a page of the graphical front end that lists the volumes and the BIOS files in a folder, and
// replaces the running firmware with the file that the user picks. The same hand-over flashes an update capsule at a
// flash-update boot, and ends the internet update.
#pragma once

#include "platform/base/bytes.h"
#include "platform/base/status.h"
#include "platform/base/text.h"

namespace update {

// Builds and shows the page over the current one, and returns; the main loop then drives it. At a flash-update boot
// with a capsule the capsule is flashed at once. The result is that of clearing "EnterJoloUpdate".
Status RunFlashUtility();

// The internet update lives beside the utility; whoever builds it hands in its two entries. Without them the page
// offers the USB volumes alone.
struct InternetUpdateEntries {
  void (*show_method_page)();  // Over the flash page, as it opens.
  void (*open)();              // The page's internet button.
  void (*on_leave)();          // The utility is left.
};
void AttachInternetUpdate(const InternetUpdateEntries& entries);

// The internet button shows its string again, which the internet update changes once it has reached the server.
void RefreshInternetButton();
// Shows the page with the focus on the drive list, as choosing the storage devices over the internet does.
void ShowFlashPageAtDrives();

// What the internet update shares with the page once it has a file: check it as a file from a volume is checked, then
// ask, flash and reset. Returns when the file was refused, the user said no or the update failed, each with its
// message shown; the page is on show again. A headline goes above the new firmware's details in the question, and
// `on_accepted` runs once the drivers have accepted the file, before the question.
void FlashBiosFile(ByteSpan file, TextView headline = {}, void (*on_accepted)(ByteSpan file) = nullptr);

}  // namespace update
