// The present value of every setting, as a text for people to read.
#pragma once

#include "platform/base/text.h"

namespace frontend {

// The content of a UTF-16 file: a byte-order mark, a time stamp, and a line "Prompt [value]" for each setting. Empty
// when there is no setting to list.
Text BuildSettingList();

}  // namespace frontend
