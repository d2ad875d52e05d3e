// The list of views that can take the keyboard focus, and the delivery of keys to the one that has it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gui/render/view.h"
#include "platform/base/key_action.h"
#include "platform/base/ref.h"

namespace gui {

enum class FocusMove : uint8_t {
  kPrevious,  // The nearest enabled entry before the focused one,
  kNext,      // or after it. Neither wraps around.
  kFirst,     // Enabled or not.
  kLast,
  kLastEnabled,
  kFirstEnabled,
  kCurrent,
};

// A view that is destroyed drops out of the list, and loses the focus, by itself.
class CFocusManager {
 public:
  // The session's, like the last focused view.
  static CFocusManager& Instance();

  // Appends the view, or changes its flag if it is listed.
  void AddFocusable(CView& view, bool enabled);
  // New enabled entries, right after that of `anchor`; nothing if it has none.
  void InsertFocusablesAfter(const CView& anchor, std::span<CView* const> views);
  void RemoveFocusables(std::span<CView* const> views);
  // The entries of `views` become one block in this order, where the foremost of them was.
  void ReorderFocusables(std::span<CView* const> views);
  // Empties the list; the focused view is not told.
  void Clear();

  CView* GetFocus() const { return current_.get(); }
  // Only a view with an enabled entry takes the focus. One that has it loses it and gains it again.
  void SetFocus(CView& view);
  // The focused view, if there is one, loses the focus.
  void KillFocus();
  void FocusFirst();
  // Leaves the focus where it is, provided that its entry is enabled.
  void FocusedOrFirst();
  // Finds the view that such a move would reach, or null. It does not change the focus.
  CView* MoveFocus(FocusMove move) const;

  // Offers the key to the focused view, then to each ancestor, until one handles it. Without a focused view, the render
  // root's key root gets it.
  void OnKey(KeyAction action);

 private:
  struct Entry {
    Weak<CView> view;
    bool enabled;
  };

  // -1 when it is not listed.
  int IndexOf(const CView* view) const;
  bool IsEnabled(const CView* view) const;
  CView* Scan(int from, int step, bool enabled_only) const;

  std::vector<Entry> entries_;
  Weak<CView> current_;
  mutable int last_found_ = 0;
};

// While kFocusGained climbs the tree: the widget or container that passed it on last.
Weak<CView>& LastFocusedView();

// A container's answer to kFocusGained: it links to the item that reported it, and reports it in turn.
void ExtendFocusPath(CView& container);

}  // namespace gui
