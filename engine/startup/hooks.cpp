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
  constexpr uint8_t kBlue = 0x01, kDarkGrey = 0x08, kWhite = 0x0F, kOnBlue = 0x10, kOnGrey = 0x70;
  colors = {
      .text_background = kOnGrey,
      .page_controls = {kDarkGrey, kOnGrey, kBlue, kOnGrey, kWhite, kOnGrey, kBlue, kOnGrey, kWhite, kBlue, kOnBlue,
                        kWhite},
      .popup_foreground = kWhite,
      .popup_background = kOnBlue,
  };
  return Status::kSuccess;
}

}  // namespace engine
