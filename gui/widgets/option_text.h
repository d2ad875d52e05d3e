// The two coded forms in which a form's option text can carry colours. The texts come from other drivers, so their
// length fields are held against the real length.
#pragma once

#include <cstddef>
#include <optional>

#include "gui/widgets/widget_data.h"
#include "platform/base/text.h"
#include "platform/gfx/colour.h"

namespace gui {

struct ColouredText {
  TextView text;  // Part of the text it was read from.
  gfx::Colour colour = 0;
  gfx::Colour background = 0;
};

// "[:C:05:FFFF0000:FF00FF00]Hello": the length, the text colour, the background colour, and the text.
std::optional<ColouredText> ParseColouredOption(TextView option);

// "[:X:05:R----]Hello": the length, R for red or else white, and the text. As the third of three options it is no
// choice but a status, which a drop-down shows in place of the choice unless X is an N.
bool IsBracketCodedText(TextView option);
std::optional<ColouredText> ParseStatus(const Options& options);

// How many options can be chosen: all but such a status.
size_t CountChoices(const Options& options);

}  // namespace gui
