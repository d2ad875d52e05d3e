// The console's keyboard: one key stroke at a time, without modifiers.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

// Keys that have no character. Plain constants, since keyboards may report values that are not listed.
inline constexpr uint16_t kScanNull = 0x00;
inline constexpr uint16_t kScanUp = 0x01;
inline constexpr uint16_t kScanDown = 0x02;
inline constexpr uint16_t kScanRight = 0x03;
inline constexpr uint16_t kScanLeft = 0x04;
inline constexpr uint16_t kScanHome = 0x05;
inline constexpr uint16_t kScanEnd = 0x06;
inline constexpr uint16_t kScanInsert = 0x07;
inline constexpr uint16_t kScanDelete = 0x08;
inline constexpr uint16_t kScanPageUp = 0x09;
inline constexpr uint16_t kScanPageDown = 0x0A;
inline constexpr uint16_t kScanF1 = 0x0B;
inline constexpr uint16_t kScanF2 = 0x0C;
inline constexpr uint16_t kScanF3 = 0x0D;
inline constexpr uint16_t kScanF4 = 0x0E;
inline constexpr uint16_t kScanF5 = 0x0F;
inline constexpr uint16_t kScanF6 = 0x10;
inline constexpr uint16_t kScanF7 = 0x11;
inline constexpr uint16_t kScanF8 = 0x12;
inline constexpr uint16_t kScanF9 = 0x13;
inline constexpr uint16_t kScanF10 = 0x14;
inline constexpr uint16_t kScanF11 = 0x15;
inline constexpr uint16_t kScanF12 = 0x16;
inline constexpr uint16_t kScanEscape = 0x17;
inline constexpr uint16_t kScanPause = 0x48;

inline constexpr char16_t kCharBackspace = u'\b';
inline constexpr char16_t kCharTab = u'\t';
inline constexpr char16_t kCharLineFeed = u'\n';
inline constexpr char16_t kCharCarriageReturn = u'\r';

struct InputKey {
  uint16_t scan_code;
  char16_t unicode_char;

  bool operator==(const InputKey&) const = default;
};
static_assert(sizeof(InputKey) == 4);

struct SimpleTextInputProtocol {
  static constexpr Guid kGuid = "387477C1-69C7-11D2-8E39-00A0C969723B"_guid;

  Status(EFIAPI* Reset)(SimpleTextInputProtocol* self, bool extended_verification);
  Status(EFIAPI* ReadKeyStroke)(SimpleTextInputProtocol* self, InputKey* key);
  EventHandle wait_for_key;
};
static_assert(sizeof(SimpleTextInputProtocol) == 24);

}  // namespace uefi
