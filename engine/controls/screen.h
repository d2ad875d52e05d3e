// All that the text controls ask of the boot manager, which owns the text screen and the keyboard.
#pragma once

#include "boot/post/keys.h"
#include "boot/text/backdrop.h"
#include "boot/text/text_drawing.h"
#include "boot/text/text_layout.h"

namespace engine {

using boot::Backdrop;
using boot::CellRect;
using boot::CharsFittingWidth;
using boot::DrawAlignedString;
using boot::DrawBox;
using boot::DrawShadowedBox;
using boot::DrawString;
using boot::FillScreenRect;
using boot::FlushScreenBuffer;
using boot::kKeepAttribute;
using boot::MarkRowsDirty;
using boot::ReadKeyTimed;
using boot::ScreenColumns;
using boot::ScreenRows;
using boot::SplitLines;
using boot::TextAlignment;
using boot::TextAttribute;
using boot::WidthInCells;
using boot::WrapText;

}  // namespace engine
