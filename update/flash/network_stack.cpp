#include "update/flash/network_stack.h"

#include <optional>

#include "boot/hooks/board_variables.h"
#include "frontend/dialogs/popups.h"
#include "platform/base/log.h"
#include "platform/uefi/system_table.h"
#include "platform/uefi/variable.h"
#include "strings/internet.h"

namespace update {
namespace {

constexpr TextView kNetworkStackName = u"NetworkStackVar";
constexpr Guid kNetworkStackGuid = "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid;

// What the platform's network driver reads. Only these bytes are ours to know.
constexpr size_t kNetworkStackSize = 8;
constexpr size_t kSetupSize = uefi::board_setup::kSetupSize;
constexpr size_t kStackSwitch = 0;
constexpr uint8_t kStackOn = 1;
constexpr size_t kNetworkItem = boot::setup_byte::kNetworkDevices;
constexpr size_t kNetworkItemLocked = boot::setup_byte::kCsmState;
constexpr uint8_t kNetworkItemOn = 6;
constexpr uint8_t kLocked = 1;
constexpr uint8_t kFlashRequested = 1;

struct VariableCopy {
  Bytes value;
  uint32_t attributes = 0;
};

// Only a value that was read whole may be written back.
std::optional<VariableCopy> ReadWhole(TextView name, const Guid& guid, size_t size) {
  VariableCopy copy;
  auto value = uefi::GetVariableAlloc(name, guid, &copy.attributes);
  if (!value || value->size() != size) return std::nullopt;
  copy.value = std::move(*value);
  return copy;
}

uint8_t ByteOf(const std::optional<VariableCopy>& copy, size_t offset) {
  return copy ? std::to_integer<uint8_t>(copy->value[offset]) : uint8_t{0};
}

}  // namespace

bool EnsureNetworkStack() {
  auto stack = ReadWhole(kNetworkStackName, kNetworkStackGuid, kNetworkStackSize);
  auto setup = ReadWhole(boot::kSetupName, boot::kSetupGuid, kSetupSize);
  const bool item_holds_it_off =
      ByteOf(setup, kNetworkItem) != kNetworkItemOn && ByteOf(setup, kNetworkItemLocked) == kLocked;
  if (ByteOf(stack, kStackSwitch) == kStackOn && !item_holds_it_off) return true;

  if (!frontend::ShowMessageBox({str::kStackTitle, str::kStackQuestion}, frontend::MessageBoxType::kYesNo)) {
    return false;
  }
  if (!stack) {
    Log("NetworkStackVar cannot be read; the network stays off");
    return false;
  }
  stack->value[kStackSwitch] = std::byte{kStackOn};
  Status status = uefi::SetVariable(kNetworkStackName, kNetworkStackGuid, stack->attributes, stack->value);
  if (IsOk(status) && setup) {
    setup->value[kNetworkItem] = std::byte{kNetworkItemOn};
    status = uefi::SetVariable(boot::kSetupName, boot::kSetupGuid, setup->attributes, setup->value);
  }
  // The next start opens the flash utility at once.
  if (IsOk(status)) {
    status = uefi::SetVariable(boot::kFlashRequestName, boot::kFlashRequestGuid, uefi::kPersistentPrivate,
                               BytesOf(kFlashRequested));
  }
  if (IsError(status)) {
    Log("The network stack cannot be switched on: %r", status);
    return false;
  }
  uefi::ResetSystem();
  return false;
}

}  // namespace update
