// The box that shows how much of the download has arrived, through the post-screen service that every driver uses.
// Its timer only asks for a redraw, which the receive loop does between two pieces.
#pragma once

#include <functional>

#include "platform/uefi/event.h"
#include "platform/uefi/post_screen_service.h"

namespace update {

struct DownloadProgressBox {
  uefi::PostScreenService* service = nullptr;  // While the box is open.
  void* box = nullptr;
  uefi::Event timer;
  volatile bool due = false;
};

// Opens or closes the box; Status::kInvalidParameter when it is so already.
Status ShowDownloadProgress(DownloadProgressBox& progress, bool open);

// Shows the share in percent that has arrived, once the timer has asked for it.
void RedrawDownloadProgress(DownloadProgressBox& progress, const std::function<unsigned()>& percent);

}  // namespace update
