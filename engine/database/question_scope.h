// What a question's opcode and the opcodes in its scope say about its control: flags, refresh period and defaults.
#pragma once

#include "engine/database/records.h"

namespace engine {

void ParseQuestionScope(ControlRecord& control);
ControlType GetCheckboxType(Opcode checkbox);
// The engine works in whole bytes, so it leaves such questions out.
bool IsBitField(Opcode question);

}  // namespace engine
