// Layouts are designed for a screen of 1024 x 768 and stretched to the real one.
#pragma once

namespace gui {

inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 768;

// 1 while there is no desktop.
float LayoutScaleX();
float LayoutScaleY();
// What LayoutScaleY will be once the desktop is on a screen `height` pixels high.
float LayoutScaleYFor(int height);

// A designed length in pixels of the screen, cut towards zero.
inline int ScaleLength(int length, float scale) { return static_cast<int>(static_cast<float>(length) * scale); }
inline int ScaleX(int length) { return ScaleLength(length, LayoutScaleX()); }
inline int ScaleY(int length) { return ScaleLength(length, LayoutScaleY()); }

}  // namespace gui
