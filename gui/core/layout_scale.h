// Layouts are designed for a screen of 1024 x 768 and stretched to the real one.
#pragma once

namespace gui {

inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 768;

// 1 while there is no desktop.
float LayoutScaleX();
float LayoutScaleY();

// A designed length in pixels of the screen, cut towards zero.
inline int ScaleX(int length) { return static_cast<int>(static_cast<float>(length) * LayoutScaleX()); }
inline int ScaleY(int length) { return static_cast<int>(static_cast<float>(length) * LayoutScaleY()); }

}  // namespace gui
