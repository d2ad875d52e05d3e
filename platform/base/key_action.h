// What a key or a click means. The engine's key map makes these, and the text popups and the toolkit act on them.
#pragma once

#include <cstdint>

inline namespace platform {

enum class KeyAction : uint32_t {
  kNone = 0,
  kLeft = 1,
  kRight = 2,
  kUp = 3,
  kDown = 4,
  kPageUp = 5,
  kPageDown = 6,
  kTab = 7,
  kShiftTab = 8,
  kEnter = 9,
  kPlus = 10,
  kMinus = 11,
  kBackspace = 12,
  kEscape = 13,
  kLetter = 14,
  kDigit = 15,
  kLetterK = 16,
  kLetterM = 17,
  kHome = 18,
  kEnd = 19,
  kClick = 20,
  kPointerDown = 21,
  kPointerUp = 22,
  kSpace = 24,
};

}  // namespace platform
