// The part of the text screen where drivers' POST messages scroll by. Messages collect unseen until the text POST
// screen opens the area, so that leaving the logo shows all that was said before.
#pragma once

#include "boot/text/text_screen.h"
#include "platform/base/text.h"

namespace boot {

struct MessageArea {
  size_t top = 0;
  size_t bottom = kPreferredRows;    // The last row; one that lies off the screen counts as the screen's last.
  size_t right = kPreferredColumns;  // The column at which lines wrap.
  size_t cursor_column = 0;
  size_t cursor_row = 0;
  TextAttribute attribute = kKeepAttribute;
  bool open = false;
};

MessageArea& PostMessageArea();

enum class LineAdvance : bool { kStay, kNextLine };

void AppendPostMessage(TextView text, LineAdvance advance);

// Shows the messages, now and as they come, from the given row down.
void OpenPostMessageArea(size_t row);

// Keeps the messages written so far in their rows when the screen is about to become narrower or wider.
void RepackScreenColumns(size_t columns);

}  // namespace boot
