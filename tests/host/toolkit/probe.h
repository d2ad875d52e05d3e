// A component that notes what it is sent, and views to go with it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/core/focus_manager.h"
#include "gui/render/component.h"

namespace gui {

// Returns the view, so that a test can create, place and go on configuring it in one expression.
inline CView& Place(CView& view, int x, int y, int width, int height) {
  view.SetPosition({x, y});
  view.SetSize(width, height);
  return view;
}

inline CView& AddBox(CView& parent, int x, int y, int width, int height, gfx::Colour colour) {
  CView& view = Place(parent.AddChild(), x, y, width, height);
  view.SetBackgroundColour(colour);
  return view;
}

// Events are kept as short names in the order of arrival. The view is made pointer-responsive, so
// hit tests that ask for responsive views find it.
class Probe : public CComponent {
 public:
  Probe(CView& parent, int x, int y, int width, int height) : CComponent(parent) {
    Place(GetView(), x, y, width, height).SetPointerResponsive(true);
  }

  // Leaves the list empty, so each call gives only what came since the last one.
  std::vector<std::string> TakeEvents() { return std::exchange(events_, {}); }

  void Paint(gfx::Canvas& canvas) override {
    // Counted before the handler runs, so a handler reads 1 during the first paint.
    ++paints;
    if (on_paint) on_paint(canvas);
  }
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnClick(const PointerEvent&) override { Note("click"); }
  void OnReleaseElsewhere(const PointerEvent&) override { Note("elsewhere"); }
  void OnFocusGained() override { Note("gained"); }
  void OnFocusLost() override { Note("lost"); }
  bool OnKey(KeyAction action) override {
    // Stored before the note, so that on_event already finds the key in `keys`.
    keys.push_back(action);
    Note("key");
    return takes_keys;
  }

  std::function<void(const std::string& event)> on_event;
  std::function<void(gfx::Canvas&)> on_paint;
  std::vector<KeyAction> keys;
  // What OnKey returns; by default the probe notes a key without claiming it.
  bool takes_keys = false;
  int paints = 0;

 private:
  // The handler comes first, so that the sanitizer sees it if the component does not outlive the handler.
  void Note(const std::string& event) {
    if (on_event) on_event(event);
    events_.push_back(event);
  }

  std::vector<std::string> events_;
};

}  // namespace gui
