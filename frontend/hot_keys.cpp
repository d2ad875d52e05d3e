#include "frontend/hot_keys.h"

#include "engine/uefi/key_map.h"
#include "frontend/pending.h"
#include "frontend/storage/screen_capture.h"

namespace frontend {
namespace {

struct HotKey {
  uint16_t scan_code;
  void (*handler)();
};

constexpr HotKey kFrontEndHotKeyTable[] = {
    {uefi::kScanF1, pending::OnHelpKey},  //
    {uefi::kScanF2, pending::OnPreviousValuesKey},

    {uefi::kScanF3, pending::OnFavouritesKey},

    {uefi::kScanF4, pending::OnLightingKey},

    {uefi::kScanF5, pending::OnDefaultsKey},

    {uefi::kScanF6, pending::OnFanPageKey},        {uefi::kScanF7, pending::OnModeToggleKey},

    {uefi::kScanF8, pending::OnBootMenuKey},       {uefi::kScanF9, pending::OpenSearch},

    {uefi::kScanF10, pending::OnSaveKey},

    {uefi::kScanF12, OnScreenCaptureKey},

    {uefi::kScanEscape, pending::OnEscapeKey},
};

}  // namespace

void HandleFrontEndHotKey(const uefi::KeyRecord& key) {
  for (const HotKey& hot_key : kFrontEndHotKeyTable) {
    if (engine::MatchKey(key, {hot_key.scan_code, 0})) hot_key.handler();
  }
}

bool IsScreenCaptureKey(const uefi::KeyRecord& key) { return key.key.scan_code == uefi::kScanF12; }

}  // namespace frontend
