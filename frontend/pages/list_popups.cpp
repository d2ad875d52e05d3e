/*
 * Runs the short lists as modal pages and applies the picked line. The language and lighting lists
 * share PickUnder, which returns the line's position or nothing, and their callers then write the
 * value and refresh what is on show. The boot menu uses a DialogBox and hands the picked entry's
 * index to the boot code. A dismissed list changes nothing.
 */
#include "frontend/pages/list_popups.h"

#include <algorithm>
#include <deque>

#include "boot/options/boot_entries.h"
#include "boot/options/launch.h"
#include "engine/hii/languages.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"
#include "frontend/dialogs/dialog_box.h"
#include "frontend/entry_state.h"
#include "frontend/lent_screen.h"
#include "frontend/pages/exit/confirmations.h"
#include "frontend/setup_access.h"
#include "frontend/tree/navigation.h"
#include "gui/core/layout_scale.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/fan_settings.h"

namespace frontend {
namespace {

using boot::EntryOrder;
using engine::EngineString;

constexpr Layout kClearScreen = Box(0, 0, gui::kDesignWidth, gui::kDesignHeight);
constexpr Layout kPopupList = theme::kPickList + attr::DismissOnOutsidePress(true);
constexpr int kBelowButton = 3;
constexpr int kLanguageWidth = 250;
constexpr int kLightingWidth = 160;
constexpr int kBootMenuHeight = 288;

// The start of "SetupLedData". One switch sets the lights for both states.
struct Lighting {
  uint8_t while_on;
  // Left as they are by the lighting popup, which writes only the bytes on either side.
  uint8_t others[2];
  uint8_t while_asleep;
};

// Returns after the modal page has ended, so the lambdas can refer to the locals here. The result
// is a position in `lines`, or empty when the list was dismissed.
std::optional<size_t> PickUnder(const UiNode& button, const char* name, int width, std::vector<Text> lines,
                                size_t current) {
  const gfx::IntRect place = button.view()->GetBounds();
  // Bounds are in screen pixels and layouts in design units, hence the division. At a scale of
  // 1.5, a left edge of 300 gives x = 200 and a bottom of 60 gives y = 40 + 3 = 43. The minimum
  // shifts the list left where it would run past the right edge.
  const int x =
      std::min(static_cast<int>(static_cast<float>(place.left) / gui::LayoutScaleX()), gui::kDesignWidth - width);
  const int y = static_cast<int>(static_cast<float>(place.bottom) / gui::LayoutScaleY()) + kBelowButton;

  std::optional<size_t> choice;
  bool done = false;
  const Action close = [&] { done = true; };
  const Choice list = {
      .entries = [&] { return lines; },
      .current = [&] { return current; },
      .choose =
          [&](size_t line) {
            // Closing alone leaves `choice` empty, which is how a dismissal differs from a pick.
            choice = line;
            close();
          },
  };
  const Ref<UiNode> popup = Page(name, kClearScreen)
                                .OnDismiss(close)
                                .Holding({
                                    ChoiceList(list, kPopupList).At(x, y).With(attr::Width(width)).OnDismiss(close),
                                });
  RunModalPage(*popup, done);
  return choice;
}

// Points into the cached variable itself, so writing through it changes the cache. Null when the
// variable is missing or shorter than the four bytes of Lighting; the byte fields need no
// alignment.
Lighting* CachedLighting() {
  const Result<MutableByteSpan> value = GetCachedVariable(u"SetupLedData", uefi::kSetupVariableGuid);
  return value && value->size() >= sizeof(Lighting) ? reinterpret_cast<Lighting*>(value->data()) : nullptr;
}

struct LightingButtons {
  std::deque<Weak<UiNode>> buttons;  // Its elements stay where they are.
};

std::optional<size_t> PickBootEntry() {
  const std::vector<boot::OfferedBootEntry> entries = boot::ListOfferedBootEntries();
  std::vector<Text> names;
  for (const boot::OfferedBootEntry& entry : entries) names.push_back(entry.name);
  // Without entries a message takes the place of the list, and the caller sees the same empty
  // result as after a cancel.
  if (entries.empty()) {
    ShowMessageBox({str::kBootMenuTitle, str::kNoBootableDevices});
    return std::nullopt;
  }

  std::optional<size_t> choice;
  DialogBox dialog("boot override", kListFrame, str::kBootMenuTitle);
  const auto on_pick = [&](size_t line) {
    // The entry's own index, not the line: if the second line carries index 5, the result is 5.
    choice = entries[line].index;
    dialog.Accept();
  };
  dialog.AddDivider();
  dialog.AddList([&] { return names; }, on_pick, kBootMenuHeight);
  dialog.AddButtons({{str::kCancel, [&] { dialog.Dismiss(); }}});
  dialog.Run();
  return choice;
}

}  // namespace

void OpenLanguagePopup(const UiNode& button) {
  std::vector<Text> names;
  for (const engine::Language& language : engine::LanguageList()) names.push_back(language.name);
  // If the variable cannot be read, the first language is marked as current.
  const uint16_t current = engine::GetVariableValue<uint16_t>(engine::kLanguageVariable).value_or(0);
  const std::optional<size_t> choice = PickUnder(button, "language", kLanguageWidth, std::move(names), current);
  if (!choice) return;

  // Narrowed to the type in which the variable is read above, because BytesOf takes its length
  // from the type: two bytes.
  const auto position = static_cast<uint16_t>(*choice);
  // The language is stored at once. Even where that fails, it holds for this run of setup.
  Discard(engine::SetVariableValue(engine::kLanguageVariable, 0, position));
  Discard(engine::SetVariableSliceQuiet(engine::kLanguageVariable, 0, BytesOf(position)));
  FollowCachedLanguage();
  FocusCurrentTab();
}

void OpenLightingPopup(const UiNode& button) {
  Lighting* lighting = CachedLighting();
  if (lighting == nullptr) return;
  const std::optional<size_t> choice =
      PickUnder(button, "lighting", kLightingWidth, {EngineString(str::kLightingOff), EngineString(str::kLightingOn)},
                lighting->while_on);
  if (!choice) return;
  // The line is the value: 0 for off, 1 for on. Only the cached copy is written here.
  lighting->while_on = lighting->while_asleep = static_cast<uint8_t>(*choice);
  RefreshAllPageTexts();
  FocusCurrentTab();
}

void OnLightingKey() {
  UiNode* page = LastShownPage();
  if (page == nullptr || !IsModeShown()) return;
  // Several bars can have noted a button. The one wanted is alive, has a view to place the list
  // under, and lies inside the page shown last.
  for (const Weak<UiNode>& button : StateOf<Lifetime::kRun, LightingButtons>().buttons) {
    if (button && button->view() != nullptr && button->IsInside(*page)) return OpenLightingPopup(*button);
  }
}

// The caller gets a reference to the new element and can fill it later. It stays valid when
// further buttons are noted, as a deque does not move its elements when it grows at the end.
Weak<UiNode>& NoteLightingButton() { return StateOf<Lifetime::kRun, LightingButtons>().buttons.emplace_back(); }

void ShowBootMenu() {
  const std::optional<size_t> entry = PickBootEntry();
  if (!entry) return;
  // Made only after a pick, so a cancelled menu does not touch the screen, and held until
  // BootPopupEntry has returned.
  const LentScreen lent;
  Discard(boot::BootPopupEntry(*entry, EntryOrder::kBootOrder));
}

}  // namespace frontend
