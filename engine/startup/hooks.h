// Every hook that the program raises, with what its functions receive and return.
#pragma once

#include <array>
#include <vector>

#include "engine/startup/hook_table.h"
#include "platform/base/bytes.h"
#include "platform/base/key_action.h"
#include "platform/uefi/key_code.h"

namespace engine {

// The console attributes of the text-mode controls. Only the named ones are drawn with.
struct ControlColors {
  uint8_t text_background;
  std::array<uint8_t, 12> page_controls;
  uint8_t popup_foreground;
  uint8_t popup_background;
};

enum class ClickKind : uint32_t { kRightClick = 1, kLeftClick = 2, kDoubleClick = 4, kLeftDown = 6, kLeftUp = 9 };

struct ClickRecord {
  int32_t column;
  int32_t row;
  ClickKind kind;
};

// The ids that are left out are reserved.
inline constexpr Hook<void()> kHookPostLogo{0xFFFF'0001};
inline constexpr Hook<bool()> kHookConsoleReady{0xFFFF'0002};
inline constexpr Hook<void()> kHookBeforeSetup{0xFFFF'0003};
inline constexpr Hook<void()> kHookBeforeBoot{0xFFFF'0004};
inline constexpr Hook<void()> kHookDriverEntry{0xFFFF'0005};
inline constexpr Hook<void()> kHookBootFlowStart{0xFFFF'0006};
inline constexpr Hook<KeyAction(const uefi::KeyRecord&)> kHookKeyMap{0xFFFF'0007};
// Gets the event and the context of the poll timer, else nulls.
inline constexpr Hook<void(uefi::EventHandle, void*)> kHookHotKeyPoll{0xFFFF'0008};
inline constexpr Hook<void()> kHookBeforeLegacyBoot{0xFFFF'0009};
inline constexpr Hook<void()> kHookAfterLegacyBoot{0xFFFF'000A};
inline constexpr Hook<void()> kHookBeforeEfiBoot{0xFFFF'000B};
inline constexpr Hook<void()> kHookAfterEfiBoot{0xFFFF'000C};
inline constexpr Hook<void()> kHookVariablesSaved{0xFFFF'000D};
inline constexpr Hook<void()> kHookDefaultsLoaded{0xFFFF'000E};
inline constexpr Hook<void()> kHookBootWaitTick{0xFFFF'000F};
// Encodes a whole password field in place.
inline constexpr Hook<void(MutableByteSpan)> kHookPasswordEncode{0xFFFF'0014};
inline constexpr Hook<Status(ControlColors&)> kHookControlColors{0xFFFF'0015};
inline constexpr Hook<void()> kHookInvalidKey{0xFFFF'0016};
inline constexpr Hook<void()> kHookUserDefaultsRestored{0xFFFF'0017};
inline constexpr Hook<void()> kHookDefaultBootOrder{0xFFFF'0018};
inline constexpr Hook<void()> kHookLoadPreviousValues{0xFFFF'0019};
inline constexpr Hook<void()> kHookVariableChanged{0xFFFF'001A};
inline constexpr Hook<void()> kHookBootMenu{0xFFFF'001B};
inline constexpr Hook<void()> kHookBootPopup{0xFFFF'001C};
// Gets the defaults to load, one value for each setup variable.
inline constexpr Hook<void(const std::vector<Bytes>&)> kHookLoadDefaults{0xFFFF'001D};
inline constexpr Hook<void()> kHookReset{0xFFFF'001E};
inline constexpr Hook<KeyAction(const ClickRecord&)> kHookClickMap{0xFFFF'001F};
inline constexpr Hook<void()> kHookBbsEntryChosen{0xFFFF'0020};
inline constexpr Hook<void()> kHookAfterPostScreen{0xFFFF'0021};
inline constexpr Hook<void()> kHookSetupEntry{0xFFFF'0022};
inline constexpr Hook<void()> kHookPostRedraw{0xFFFF'0023};
inline constexpr Hook<void()> kHookTabKey{0xFFFF'0025};
inline constexpr Hook<void()> kHookSetupBuilt{0xFFFF'0026};

// Whether any function of kHookConsoleReady answered true. All of them run.
bool RunConsoleReadyHooks(Hook<bool()>::Handler fallback);

// Each of these raises its hook.
KeyAction KeyToAction(const uefi::KeyRecord& key);
KeyAction ClickToAction(const ClickRecord& click);
ControlColors GetControlColors();

KeyAction DefaultClickToAction(const ClickRecord& click);
Status DefaultControlColors(ControlColors& colors);

}  // namespace engine
