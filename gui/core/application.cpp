#include "gui/core/application.h"

#include <utility>

#include "gui/core/animation.h"
#include "gui/core/clock.h"
#include "gui/core/focus_manager.h"
#include "gui/core/timer.h"
#include "gui/core/tracker.h"
#include "gui/core/update_list.h"
#include "gui/render/desktop.h"
#include "gui/render/render_root.h"
#include "platform/base/lifetime.h"

namespace gui {

CApplication& CApplication::Instance() { return StateOf<Lifetime::kSession, CApplication>(); }

void CApplication::Open(KeyMap key_map, uefi::PointerDeviceProtocol* pointer_device) {
  CDesktop& desktop = CDesktop::Instance();
  main_exit_ = false;
  keys_ = KeyReader::ForConsole();
  key_map_ = std::move(key_map);
  last_key_ = {};

  CView& page_layer = desktop.GetView();
  if (pointer_device != nullptr)
    pointer_reader_.emplace(*pointer_device, page_layer.GetWidth(), page_layer.GetHeight());
  desktop.GetCursorView().SetVisible(pointer_device != nullptr);
  pointer_listener_.SetRoot(&page_layer);
  pointer_ = desktop.GetCursorView().GetPosition();
  held_ = PointerButton::kNone;
}

void CApplication::RunMainLoop(const std::function<void()>& between_passes) {
  main_exit_ = false;
  do {
    RunModalPass();
    if (between_passes) between_passes();
    if (pointer_reader_) pointer_reader_->Idle();
  } while (!main_exit_);
}

void CApplication::RunNestedMainLoop(const bool& done, const std::function<void()>& between_passes) {
  while (!done && !main_exit_) {
    RunModalPass();
    if (between_passes) between_passes();
    if (pointer_reader_) pointer_reader_->Idle();
  }
}

void CApplication::RunModalLoop(const bool& done) {
  do {
    RunModalPass();
  } while (!done);
}

void CApplication::RunModalPass() {
  RunDrawPass();
  PollKey();
  PollPointer();
  CheckClockRate();
  CTimerManager::Instance().RunTickers();
  CUpdateList::Instance().Flush();
}

// Animations and deferred layouts go first, so that no frame shows a page half arranged.
void CApplication::RunDrawPass() {
  CAnimationManager::Instance().Tick();
  CUpdateList::Instance().Flush();
  CRenderRoot::Instance().Render();
}

void CApplication::PollKey() {
  const std::optional<uefi::KeyRecord> key = keys_.Read();
  if (!key) return;
  last_key_ = *key;
  DispatchKey();
}

void CApplication::DispatchKey() { CFocusManager::Instance().OnKey(key_map_(last_key_)); }

void CApplication::AddFocusable(CView& view, bool enabled) { CFocusManager::Instance().AddFocusable(view, enabled); }
void CApplication::SetFocus(CView& view) { CFocusManager::Instance().SetFocus(view); }
void CApplication::FocusFirst() { CFocusManager::Instance().FocusFirst(); }

void CApplication::ClearFocusList() {
  CFocusManager& focus = CFocusManager::Instance();
  if (!main_exit_) focus.KillFocus();
  focus.Clear();
}

void CApplication::PollPointer() {
  const std::optional<PointerState> state = pointer_reader_ ? pointer_reader_->ReadPointerState() : std::nullopt;
  if (!state) return;
  if (state->button == PointerButton::kWheelUp) return DispatchWheel(uefi::kScanUp);
  if (state->button == PointerButton::kWheelDown) return DispatchWheel(uefi::kScanDown);
  pointer_ = state->position;
  CDesktop::Instance().GetCursorView().SetPosition(pointer_);
  DispatchButtons(state->button);
}

void CApplication::DispatchWheel(uint16_t scan_code) {
  last_key_ = {.key = {.scan_code = scan_code, .unicode_char = 0}};
  DispatchKey();
}

void CApplication::DispatchButtons(PointerButton button) {
  // Noted before any handler runs, since one may open a dialog whose loop polls the pointer too.
  const PointerButton before = std::exchange(held_, button);
  switch (button) {
    case PointerButton::kLeft:
      if (before == button) return DispatchMove();
      if (before == PointerButton::kRight) pointer_listener_.RightButton(pointer_);
      return pointer_listener_.LeftDown(pointer_);
    case PointerButton::kRight:
      if (before == button) return DispatchMove();
      pointer_listener_.RightButton(pointer_);
      if (before == PointerButton::kLeft) pointer_listener_.LeftUp(pointer_);
      return;
    case PointerButton::kMiddle:
      pointer_listener_.OtherButton(pointer_);
      if (before == PointerButton::kRight) pointer_listener_.RightButton(pointer_);
      return;
    default:
      if (before == PointerButton::kLeft) pointer_listener_.LeftUp(pointer_);
      if (before == PointerButton::kRight) pointer_listener_.RightButton(pointer_);
      return DispatchMove();
  }
}

void CApplication::DispatchMove() {
  pointer_listener_.Move(pointer_);
  // By index, since a move may end a tracker.
  for (size_t i = 0; i < trackers_.size(); ++i) trackers_[i]->Move(pointer_);
}

void CApplication::ResetPointerListeners() {
  pointer_listener_.CancelPress();
  while (!trackers_.empty()) trackers_.back()->End();
}

}  // namespace gui
