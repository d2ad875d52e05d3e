/*
 * Connects setup to the operating system at driver start and arranges the pages when setup is
 * entered. The entry hook announces that a boot into the firmware's interface is supported, then
 * turns a pending request for one into the boot flow variable, where the boot flow finds it.
 * PlaceSetupPages works separately, on the engine's page list.
 */
#include "boot/flow/entry_hooks.h"

#include <algorithm>

#include "boot/flow/flow_table.h"
#include "boot/text/message_area.h"
#include "engine/database/main_page.h"
#include "platform/uefi/board_setup.h"
#include "platform/uefi/variable.h"

namespace boot {
namespace {

using uefi::kGlobalVariableGuid;

constexpr uint64_t kBootToFirmwareUi = 0x1;

struct FormAddress {
  Guid form_set;
  uefi::FormId form;

  bool operator==(const FormAddress&) const = default;
};

// Forms without a parent that are neither tabs nor listed among the drivers' pages. The first is the board's root.
namespace board_setup = uefi::board_setup;
constexpr FormAddress kHiddenForms[] = {
    {board_setup::kFormSetGuid, board_setup::form::kRoot},
    {board_setup::kFormSetGuid, board_setup::form::if_present::kHiddenTop},
    {"941BC855-BF7E-4FCB-882F-7AEAD15C9D47"_guid, 0},
};

Status AnnounceOsIndications() {
  constexpr TextView kName = u"OsIndicationsSupported";
  // Adds the bit to those already announced: 0x4 becomes 0x5.
  const uint64_t supported = uefi::GetVariableAs<uint64_t>(kName, kGlobalVariableGuid).value_or(0) | kBootToFirmwareUi;
  return uefi::SetVariable(kName, kGlobalVariableGuid, uefi::kVolatilePublic, BytesOf(supported));
}

Status HandleOsIndications() {
  constexpr TextView kName = u"OsIndications";
  uint32_t attributes = 0;
  Result<Bytes> indications = uefi::GetVariableAlloc(kName, kGlobalVariableGuid, &attributes);
  // Any failed read ends here too, and leaves an eight-byte zero value for the operating system to
  // set.
  if (!indications || indications->empty()) {
    return uefi::SetVariable(kName, kGlobalVariableGuid, uefi::kPersistentPublic, BytesOf(uint64_t{0}));
  }

  constexpr std::byte kRequest{kBootToFirmwareUi};
  // The value is little-endian, so its first byte holds the lowest bits. A first byte of 0x41
  // carries the request and is written back as 0x40.
  if ((indications->front() & kRequest) != kRequest) return Status::kSuccess;
  WriteBootFlowVariable(BootFlow::kOsRequestedSetup);
  // Cleared so that the request is served once; otherwise every start would enter setup.
  indications->front() &= ~kRequest;
  return uefi::SetVariable(kName, kGlobalVariableGuid, attributes, *indications);
}

}  // namespace

Status DefaultDriverEntryHook() {
  PostMessageArea() = {.bottom = kFallbackRows, .right = kFallbackColumns};
  const Status announced = AnnounceOsIndications();
  // Runs even when the announcement failed, and its own error is the one returned.
  TRY(HandleOsIndications());
  return announced;
}

void PlaceSetupPages() {
  for (const auto& page : engine::PageList()) {
    if (engine::IsSpecialTab(*page)) page->parent = engine::kMainPage;
    // Both the form set and the form number must match, since numbers repeat between form sets.
    if (std::ranges::count(kHiddenForms, FormAddress{page->form_set.guid, page->form_id}) > 0) {
      page->not_a_tab = true;
      page->driver_page = false;
    }
  }
}

}  // namespace boot
