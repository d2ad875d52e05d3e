// What the page on top of setup's screen shows, read from its tree of nodes, and steps that use its items by pointer.
#pragma once

#include <vector>

#include "platform/base/text.h"
#include "platform/gfx/geometry.h"
#include "tests/sim/script.h"

namespace support {

// Texts, buttons and the lines of lists, in the order of the tree; hidden items are left out.
std::vector<Text> ShownTexts();

// Where the text or button on top that shows `text` stands on the screen. Fails the test if none does.
gfx::IntRect BoundsOf(TextView text);

// A step: the pointer goes to the middle of that item, wherever it is by then, and clicks.
sim::Step ClickOn(TextView text);

}  // namespace support
