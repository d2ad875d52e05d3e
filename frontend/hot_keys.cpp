/*
 * Setup's function keys are looked up in one constant table that pairs a scan code with a handler.
 * The handlers take no arguments, so they learn nothing about the key that called them. F12 has a
 * row here and also a test of its own, for code that must recognise the key without running the
 * table.
 */
#include "frontend/hot_keys.h"

#include "engine/uefi/key_map.h"
#include "frontend/pages/advanced/general_help.h"
#include "frontend/pages/easy/easy_mode.h"
#include "frontend/pages/exit/change_review.h"
#include "frontend/pages/exit/confirmations.h"
#include "frontend/pages/fans/fan_control_page.h"
#include "frontend/pages/favourites/favourites_picker.h"
#include "frontend/pages/list_popups.h"
#include "frontend/pages/search/search_page.h"
#include "frontend/pages/start/start_page.h"
#include "frontend/storage/screen_capture.h"

namespace frontend {
namespace {

struct HotKey {
  uint16_t scan_code;
  void (*handler)();
};

// Rows are called without a null check, so a key without an effect needs a real function.
void DoNothing() {}

// Every row whose key matches runs, in this order.
constexpr HotKey kFrontEndHotKeyTable[] = {
    {uefi::kScanF3, OnFavouritesKey}, {uefi::kScanF4, OnLightingKey}, {uefi::kScanF7, OnModeToggleKey},
    {uefi::kScanF8, OnBootMenuKey},   {uefi::kScanF9, OpenSearch},    {uefi::kScanF12, OnScreenCaptureKey},
    {uefi::kScanF6, OnFanPageKey},    {uefi::kScanF10, OnSaveKey},    {uefi::kScanF2, OnPreviousValuesKey},
    {uefi::kScanF5, OnDefaultsKey},   {uefi::kScanF1, OnHelpKey},     {uefi::kScanEscape, OnEscapeKey},
    {uefi::kScanF11, DoNothing},
};

}  // namespace

void HandleFrontEndHotKey(const uefi::KeyRecord& key) {
  for (const HotKey& hot_key : kFrontEndHotKeyTable) {
    if (engine::MatchKey(key, {hot_key.scan_code, 0})) hot_key.handler();
  }
}

// Looks at the scan code alone, so F12 with a modifier is accepted here too.
bool IsScreenCaptureKey(const uefi::KeyRecord& key) { return key.key.scan_code == uefi::kScanF12; }

}  // namespace frontend
