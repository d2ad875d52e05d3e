// What the board does when the POST screen has been drawn.
#pragma once

namespace boot {

// On a board that does not offer the setup prompt these cover it: the line of text, or the image of a 4K screen.
void ClearPostPromptLine();
void DrawUhdBlankImage();

void ResetIfPending();

// At once, or as soon as there is a keyboard.
void SignalPostScreenEvent();

}  // namespace boot
