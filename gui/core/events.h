// What travels through the view tree besides keys: pointer events and notifications.
#pragma once

#include <cstdint>

namespace gui {

class CView;

// In whole pixels.
struct Position {
  int x = 0;
  int y = 0;

  friend constexpr Position operator+(Position a, Position b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Position operator-(Position a, Position b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr bool operator==(Position, Position) = default;
};

// An event climbs the tree unchanged, so `x` and `y` stay relative to the view that got it first.
struct PointerEvent {
  int x = 0;
  int y = 0;
  CView* hit = nullptr;  // The view under the pointer, if any; when the pointer leaves a view, that view.
};

enum class NotifyCode : uint8_t {
  kLayoutChanged,  // A popup has closed: containers put their children back in order.
  kContentsChanged,

  // Keys that the focused widget leaves to its containers.
  kLeft,
  kRight,
  kUp,
  kDown,
  kTab,
  kPageUp,
  kPageDown,
  kHome,
  kEnd,

  kReveal,  // The enclosing list scrolls LastFocusedView() into sight.
  kCollapseAll,
  kExpandAll,

  kFocusGained,
  kFocusLost,
  kPointerEntered,
  kPointerLeft,

  kWordsChanged,  // Broadcast: the words of WidgetWords are new.
};

}  // namespace gui
