// What a popup covers, kept so that it can be put back: the cells of its rows, and their pixels too, since the text may
// be lying on a logo or on graphical setup.
#pragma once

#include <optional>
#include <vector>

#include "boot/state.h"
#include "boot/text/text_screen.h"
#include "platform/gfx/bitmap.h"

namespace boot {

class Backdrop {
 public:
  Backdrop(size_t first_row, size_t row_count);
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  // Only the cells come back once the boot has gone on to another screen, and they come unseen.
  ~Backdrop();

 private:
  const PostPhase phase_ = State().post_status;
  const size_t first_row_;
  const size_t row_count_;
  const size_t columns_ = ScreenColumns();
  std::vector<ScreenCell> cells_;
  gfx::IntRect area_;
  std::optional<gfx::Bitmap> pixels_;
};

}  // namespace boot
