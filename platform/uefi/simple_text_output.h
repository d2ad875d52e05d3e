// The text console: a grid of characters in sixteen colours, with a cursor.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

// Only the first eight can be a background.
enum class TextColor : uint8_t {
  kBlack,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGray,
  kDarkGray,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite,
};

constexpr size_t TextAttribute(TextColor foreground, TextColor background) {
  return static_cast<size_t>(foreground) | static_cast<size_t>(background) << 4;
}

// In a string, these switch between single and double cells for the characters that follow.
inline constexpr char16_t kNarrowChar = 0xFFF0;
inline constexpr char16_t kWideChar = 0xFFF1;

struct SimpleTextOutputProtocol {
  static constexpr Guid kGuid = "387477C2-69C7-11D2-8E39-00A0C969723B"_guid;

  struct Mode {
    int32_t max_mode;
    int32_t mode;
    int32_t attribute;
    int32_t cursor_column;
    int32_t cursor_row;
    bool cursor_visible;
  };

  Status(EFIAPI* Reset)(SimpleTextOutputProtocol* self, bool extended_verification);
  Status(EFIAPI* OutputString)(SimpleTextOutputProtocol* self, const char16_t* text);
  Status(EFIAPI* TestString)(SimpleTextOutputProtocol* self, const char16_t* text);
  Status(EFIAPI* QueryMode)(SimpleTextOutputProtocol* self, size_t mode, size_t* columns, size_t* rows);
  Status(EFIAPI* SetMode)(SimpleTextOutputProtocol* self, size_t mode);
  Status(EFIAPI* SetAttribute)(SimpleTextOutputProtocol* self, size_t attribute);
  Status(EFIAPI* ClearScreen)(SimpleTextOutputProtocol* self);
  Status(EFIAPI* SetCursorPosition)(SimpleTextOutputProtocol* self, size_t column, size_t row);
  Status(EFIAPI* EnableCursor)(SimpleTextOutputProtocol* self, bool visible);
  Mode* mode;
};
static_assert(sizeof(SimpleTextOutputProtocol) == 80 && sizeof(SimpleTextOutputProtocol::Mode) == 24);

}  // namespace uefi
