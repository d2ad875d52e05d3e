// The bar on the logo screen that drivers advance while they start.
#pragma once

#include <cstddef>

#include "platform/base/status.h"

namespace boot {

// The width is cut to a whole number of steps. Nothing is drawn before the first step.
Status ArmProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps);

// kUnsupported when no bar is armed. A full bar stays as it is.
Status DrawProgressStep();

// Draws the bar as far as it has come, over a screen that has just been drawn. Nothing before the first step.
void RedrawProgressBar();

}  // namespace boot
