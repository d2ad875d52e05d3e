// What a widget reports to its owner. It is the only way from a widget back to the page that made it.
#pragma once

#include <cstdint>
#include <functional>

#include "gui/widgets/value.h"
#include "platform/base/key_action.h"

namespace gui {

// The base of whatever an owner wants handed back with each report; it casts the pointer down again.
class OwnerContext {
 protected:
  ~OwnerContext() = default;
};

enum class WidgetEvent : uint8_t {
  // A button was pressed, or `value` was chosen: a number, text, option index, switch state, time or item order.
  // A picker that was cancelled sends no value.
  kActivated,
  kDismissed,  // Escape, or a press outside a popup.
  kKey,        // `key` was of no use to any widget.
  kTick,       // A page's timer fired.
  kPickerOpened,
  kPickerClosed,
  kFocusGained,  // Of a button or a tree's node.
  kFocusLost,
  kFocusEntered,  // A flow container now holds the focus,
  kFocusLeft,     // or no longer does.
  kNestedFocus,   // The widget of `focused` has the focus inside a nested page.
  kPointerEntered,
  kHoverEnded,
  kEditStarted,   // An edit box no longer shows its bound value.
  kInvalidInput,  // A typed number is out of range. The edit box shows its old value once the owner has returned.
  kTextClicked,
  kPasswordKey,  // `key` types `*character` into a masked box, or is Backspace. The owner may replace the character.
  kPasswordEntered,  // Enter in a masked box; `value` is its text.
};

// What an owner puts in place of a character that it does not want in a password.
inline constexpr char16_t kRefusedCharacter = 0x2000;

struct WidgetReport {
  // Enter activates and Escape dismisses, whichever widget passes them on.
  static WidgetReport ForKey(KeyAction key);

  WidgetEvent event;
  Value value = {};
  KeyAction key = {};
  char16_t* character = nullptr;
  OwnerContext* focused = nullptr;
  bool* handled = nullptr;  // With a key that a page passes on: the owner sets it, or the enclosing page is asked too.
};

// The callback may destroy the widget, and its whole page.
using OwnerCallback = std::function<void(OwnerContext* context, const WidgetReport& report)>;

}  // namespace gui
