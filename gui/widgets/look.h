// The five looks of a widget, and the colours and pictures that a layout can give each of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/base/guid.h"

namespace gui {

enum class Look : uint8_t { kNormal, kFocused, kDisabled, kHovered, kHoveredFocused };

inline constexpr std::array kLooks = {Look::kNormal, Look::kFocused, Look::kDisabled, Look::kHovered,
                                      Look::kHoveredFocused};

template <typename T>
struct PerLook {
  constexpr T& operator[](Look look) { return values[static_cast<size_t>(look)]; }
  constexpr const T& operator[](Look look) const { return values[static_cast<size_t>(look)]; }

  // What `look` is shown with: its own value or, where the layout gives none, that of the closest look that has one.
  constexpr const T& Nearest(Look look) const {
    if ((*this)[look] || look == Look::kNormal) return (*this)[look];
    if (look != Look::kHoveredFocused) return (*this)[Look::kNormal];
    return Nearest((*this)[Look::kFocused] ? Look::kFocused : Look::kHovered);
  }

  std::array<T, kLooks.size()> values{};
};

// Names a picture: one of an image source, or a firmware file of its own. A bare id is one of the GUI's own set.
struct ImageRef {
  constexpr ImageRef() = default;
  constexpr ImageRef(uint16_t image_id, const Guid* image_source = nullptr) : id(image_id), source(image_source) {}
  static constexpr ImageRef File(const Guid* file) { return {0, file}; }

  constexpr explicit operator bool() const { return id != 0 || source != nullptr; }
  constexpr bool operator==(const ImageRef&) const = default;

  uint16_t id = 0;
  const Guid* source = nullptr;  // A constant: layouts and widgets keep the pointer.
};

}  // namespace gui
