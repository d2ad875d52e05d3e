// Saves a picture of the screen as a BMP file on a USB drive.
#pragma once

namespace frontend {

// Takes the picture at once, and then asks where it is to go.
void OnScreenCaptureKey();

}  // namespace frontend
