// The flash utility is built on the front end, so the driver's entry hands it in, and setup's pages open it here.
#pragma once

namespace frontend {

void AttachFlashUtility(void (*run_flash_utility)());
// Does nothing in an image without the utility.
void OpenFlashUtility();

}  // namespace frontend
