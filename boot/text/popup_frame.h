// The window of every text popup, in the middle of the screen. It puts back what it covered when it goes.
#pragma once

#include <optional>

#include "boot/text/backdrop.h"
#include "boot/text/base_control.h"
#include "boot/text/input_action.h"

namespace boot {

// In cells.
size_t WidestLine(TextView text);

// As much of the text as fits.
TextView CutToWidth(TextView text, size_t cells);

class PopupFrame : public BaseControl {
 public:
  // The title stands in the top line of a shadowed frame.
  explicit PopupFrame(TextView title);

  // The title gets a bar above the area, and the legend's lines go below it.
  PopupFrame(TextView title, TextView legend);

  // Also centres the popup, so area() has its position afterwards.
  void Draw() override;

  // One round of a popup's loop: shows the popup, and waits a moment for a key.
  std::optional<uefi::KeyRecord> ShowAndPoll(InputAction& action);

 protected:
  const Text& title() const { return title_; }

  // Centred, in the colours of its cells, and shortened if it would touch the frame.
  void DrawTitleLine(size_t row, TextView text) const;

  // A line that joins the two sides of the frame.
  void DrawSeparator(size_t row) const;

 private:
  // With the title bar and the legend.
  CellRect Outline() const;
  void DrawWithLegend(CellRect outline) const;

  Text title_;
  std::optional<Text> legend_;
  std::optional<Backdrop> backdrop_;
};

}  // namespace boot
