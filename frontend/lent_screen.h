// Booting from inside the front end.
#pragma once

#include "boot/post/graphics.h"

namespace frontend {

// While one exists, the screen and the pointer are free for an image that is being started. Should that return, the
// mode, the picture and the pointer are put back.
class [[nodiscard]] LentScreen {
 public:
  LentScreen();
  LentScreen(const LentScreen&) = delete;
  LentScreen& operator=(const LentScreen&) = delete;
  ~LentScreen();

 private:
  boot::PixelSize mode_;
};

}  // namespace frontend
