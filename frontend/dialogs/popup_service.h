// Makes the popups that the engine and other drivers ask of the PostScreenService appear in the graphical setup.
#pragma once

#include "platform/uefi/post_screen_service.h"

namespace frontend {

// Replaces five operations of the service for as long as it exists. It must not outlive the GUI's session.
class GraphicalPopups {
 public:
  GraphicalPopups();
  GraphicalPopups(const GraphicalPopups&) = delete;
  GraphicalPopups& operator=(const GraphicalPopups&) = delete;
  ~GraphicalPopups();

 private:
  const uefi::PostScreenService text_mode_;
};

// The graphical PostMenu: offers the items that are neither disabled nor keys. kUnsupported when none was picked. Null
// `strings` are the driver's own.
Status EFIAPI PopupSelect(uefi::HiiHandle strings, uint16_t title_id, uint16_t legend_id, uefi::PostMenuItem* items,
                          uint16_t count, uint16_t* selection);

}  // namespace frontend
