// The keys of the on-screen keyboard, and its picture.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/typeface.h"
#include "platform/uefi/input_panel.h"
#include "platform/uefi/simple_text_input.h"

namespace board {

struct KeyCap {
  bool IsShift() const { return key == uefi::InputKey{}; }

  gfx::IntRect place;
  std::u16string label;
  uefi::InputKey key;
};

// A keypad for decimal numbers; otherwise a whole keyboard.
class KeyCaps {
 public:
  explicit KeyCaps(uefi::InputMode mode = uefi::InputMode::kNone, bool shifted = false);

  int width() const { return width_; }
  int height() const { return height_; }

  const KeyCap& operator[](size_t index) const { return caps_[index]; }
  std::optional<size_t> Find(int x, int y) const;

  // None when memory is short. Without a typeface the keys are blank.
  std::optional<gfx::Bitmap> Draw(gfx::Typeface* typeface, std::optional<size_t> hovered, bool pressed) const;

 private:
  void LayOutKeypad();
  void LayOutKeyboard();
  void BeginRow(int indent = 0);
  void Add(std::u16string_view label, uefi::InputKey key, int quarters);
  void AddCharacters(std::u16string_view plain, std::u16string_view shifted = {});

  std::vector<KeyCap> caps_;
  bool shifted_;
  int next_x_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace board
