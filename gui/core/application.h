// Drives the GUI. There are no threads and no waits: a loop polls, and each pass paints what changed, steps the
// animations, takes one key and one pointer state, and runs the timers and deferred updates that are due.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "gui/core/events.h"
#include "gui/core/key_reader.h"
#include "gui/core/pointer_listener.h"
#include "gui/core/pointer_reader.h"
#include "platform/base/key_action.h"

namespace gui {

class Tracker;

using KeyMap = std::function<KeyAction(const uefi::KeyRecord& record)>;

class CApplication {
 public:
  // The session's: its keys and its pointer go with it.
  static CApplication& Instance();

  // A Session calls it. Without a device there is no pointer.
  void Open(KeyMap key_map, uefi::PointerDeviceProtocol* pointer_device);

  // --- Loops.

  // Runs until ExitMainLoop(). `between_passes` is the owner's time for work that must not happen under a dialog.
  void RunMainLoop(const std::function<void()>& between_passes = {});
  void ExitMainLoop() { main_exit_ = true; }
  bool IsMainLoopEnding() const { return main_exit_; }

  // Runs until a pass ends with `done` set. Each dialog brings its own flag, so that one can open over another.
  void RunModalLoop(const bool& done);
  // The main loop run again from inside a handler, as for a page that a handler waits for: until `done` is set or the
  // main loop is asked to end, which the outer one then does too.
  void RunNestedMainLoop(const bool& done, const std::function<void()>& between_passes);
  // One pass, input included.
  void RunModalPass();
  // Brings the screen up to date and takes no input: for showing progress in the middle of a long operation.
  void RunDrawPass();

  // --- Keys and focus. The rest is in CFocusManager.

  const uefi::KeyRecord& GetLastKey() const { return last_key_; }
  // For a screen that takes no input: what is typed at it must not answer the next dialog.
  void DiscardKeys() { keys_.Read(); }
  bool HasKeyCodeInput() const { return keys_.HasKeyCodeInput(); }

  void AddFocusable(CView& view, bool enabled);
  void SetFocus(CView& view);
  void FocusFirst();
  // The focused view loses the focus first, unless the main loop is ending.
  void ClearFocusList();

  // --- The pointer.

  Position GetPointer() const { return pointer_; }
  // Null without a pointer.
  uefi::PointerDeviceProtocol* GetPointerDevice() const {
    return pointer_reader_ ? &pointer_reader_->device() : nullptr;
  }

  // Forgets the hovered and the pressed view.
  void ClearPointerCapture() { pointer_listener_.ForgetViews(); }
  // Releases the pressed view without a click, and ends every drag.
  void ResetPointerListeners();
  // So that the press which opened a dialog has no release inside it.
  void ClearPressedButtons() { held_ = PointerButton::kNone; }

 private:
  friend class Tracker;

  void PollKey();
  void DispatchKey();
  void PollPointer();
  void DispatchWheel(uint16_t scan_code);
  void DispatchButtons(PointerButton button);
  void DispatchMove();

  bool main_exit_ = false;

  KeyReader keys_;
  KeyMap key_map_;
  uefi::KeyRecord last_key_ = {};

  std::optional<PointerReader> pointer_reader_;
  CPointerListener pointer_listener_;
  std::vector<Tracker*> trackers_;  // Those that are tracking.
  Position pointer_;
  PointerButton held_ = PointerButton::kNone;
};

}  // namespace gui
