#include "engine/uefi/key_map.h"

#include "platform/base/text.h"

namespace engine {
namespace {

struct KeyBinding {
  KeyAction action;
  uefi::InputKey key;
  uint32_t shift_state = 0;
};

constexpr uefi::InputKey Character(char16_t c) { return {uefi::kScanNull, c}; }
constexpr uefi::InputKey Scan(uint16_t code) { return {code, u'\0'}; }

constexpr KeyBinding kKeyActionMap[] = {
    {KeyAction::kEnter, Character(uefi::kCharCarriageReturn)},
    {KeyAction::kTab, Character(uefi::kCharTab)},
    {KeyAction::kShiftTab, Character(uefi::kCharTab), kEitherShift},
    {KeyAction::kBackspace, Character(uefi::kCharBackspace)},
    {KeyAction::kMinus, Character(u'-')},
    {KeyAction::kSpace, Character(u' ')},
    {KeyAction::kPlus, Character(u'+')},
    {KeyAction::kLeft, Scan(uefi::kScanLeft)},
    {KeyAction::kRight, Scan(uefi::kScanRight)},
    {KeyAction::kUp, Scan(uefi::kScanUp)},
    {KeyAction::kDown, Scan(uefi::kScanDown)},
    {KeyAction::kEscape, Scan(uefi::kScanEscape)},
    {KeyAction::kPageUp, Scan(uefi::kScanPageUp)},
    {KeyAction::kPageDown, Scan(uefi::kScanPageDown)},
    {KeyAction::kLetterK, Character(u'k')},
    {KeyAction::kLetterM, Character(u'm')},
    {KeyAction::kHome, Scan(uefi::kScanHome)},
    {KeyAction::kEnd, Scan(uefi::kScanEnd)},
};

}  // namespace

bool MatchShiftState(uint32_t actual, uint32_t wanted) {
  for (const uint32_t pair : {kEitherShift, kEitherControl, kEitherAlt, kEitherLogo}) {
    if ((wanted & pair) == pair && (actual & pair) != 0) actual |= pair;
  }
  return (actual | uefi::kShiftStateValid) == (wanted | uefi::kShiftStateValid);
}

bool MatchKey(const uefi::KeyRecord& record, uefi::InputKey key, uint32_t shift_state) {
  return record.key == key && MatchShiftState(record.key_state.shift_state, shift_state);
}

KeyAction LookUpKeyAction(const uefi::KeyRecord& record) {
  for (const KeyBinding& binding : kKeyActionMap) {
    if (MatchKey(record, binding.key, binding.shift_state)) return binding.action;
  }
  const char16_t upper = ToUpperAscii(record.key.unicode_char);
  if (upper >= u'A' && upper <= u'Z') return KeyAction::kLetter;
  return IsAsciiDigit(upper) ? KeyAction::kDigit : KeyAction::kNone;
}

}  // namespace engine
