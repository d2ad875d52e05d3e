#include "engine/startup/hooks.h"

#include "engine/uefi/key_map.h"

namespace engine {

bool RunConsoleReadyHooks(Hook<bool()>::Handler fallback) {
  bool any = false;
  ForEachHandler(kHookConsoleReady, fallback, [&](auto handler) { any |= handler(); });
  return any;
}

KeyAction KeyToAction(const uefi::KeyRecord& key) { return CallHooksWithResult(kHookKeyMap, LookUpKeyAction, key); }

KeyAction ClickToAction(const ClickRecord& click) {
  return CallHooksWithResult(kHookClickMap, DefaultClickToAction, click);
}

ControlColors GetControlColors() {
  ControlColors colors{};
  Discard(CallHooksWithResult(kHookControlColors, DefaultControlColors, colors));
  return colors;
}

KeyAction DefaultClickToAction(const ClickRecord& click) {
  switch (click.kind) {
    case ClickKind::kRightClick:
      return KeyAction::kEscape;
    case ClickKind::kLeftClick:
      return KeyAction::kClick;
    case ClickKind::kDoubleClick:
      return KeyAction::kEnter;
    case ClickKind::kLeftDown:
      return KeyAction::kPointerDown;
    case ClickKind::kLeftUp:
      return KeyAction::kPointerUp;
  }
  return KeyAction::kNone;
}

Status DefaultControlColors(ControlColors& colors) {
  colors = {
      .text_background = 0x70,
      .page_controls = {0x08, 0x70, 0x01, 0x70, 0x0F, 0x70, 0x01, 0x70, 0x0F, 0x01, 0x10, 0x0F},
      .popup_foreground = 0x0F,
      .popup_background = 0x10,
  };
  return Status::kSuccess;
}

}  // namespace engine
