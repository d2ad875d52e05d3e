#include "update/flash/network_stack.h"

#include <optional>
#include <vector>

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

struct Variable {
  TextView name;
  Guid guid;
};
constexpr Variable kNetworkStack = {kNetworkStackName, kNetworkStackGuid};
constexpr Variable kSetup = {boot::kSetupName, boot::kSetupGuid};
constexpr Variable kFlashRequest = {boot::kFlashRequestName, boot::kFlashRequestGuid};

struct VariableCopy {
  Bytes value;
  uint32_t attributes = 0;
};

std::optional<VariableCopy> Read(const Variable& variable) {
  VariableCopy copy;
  auto value = uefi::GetVariableAlloc(variable.name, variable.guid, &copy.attributes);
  if (!value) return std::nullopt;
  copy.value = std::move(*value);
  return copy;
}

// Only a value that was read whole may be written back.
std::optional<VariableCopy> ReadWhole(const Variable& variable, size_t size) {
  auto copy = Read(variable);
  if (copy && copy->value.size() != size) return std::nullopt;
  return copy;
}

uint8_t ByteOf(const std::optional<VariableCopy>& copy, size_t offset) {
  return copy ? std::to_integer<uint8_t>(copy->value[offset]) : uint8_t{0};
}

// Several writes that count only together. Each keeps the attributes that its variable has, since the operating
// system may have set one with run-time access, and a write with others is refused. Unless the writes are kept, the
// ones made are undone, so that a failed switch changes nothing.
class Writes {
 public:
  Writes() = default;
  Writes(const Writes&) = delete;
  Writes& operator=(const Writes&) = delete;
  ~Writes() {
    if (kept_) return;
    for (auto undo = made_.rbegin(); undo != made_.rend(); ++undo) {
      const auto& [variable, before] = *undo;
      Discard(before ? uefi::SetVariable(variable.name, variable.guid, before->attributes, before->value)
                     : uefi::DeleteVariable(variable.name, variable.guid));
    }
  }

  // `before` is the variable as it was read, or nothing for one that is new.
  Status Write(const Variable& variable, const std::optional<VariableCopy>& before, ByteSpan value) {
    const uint32_t attributes = before ? before->attributes : uefi::kPersistentPrivate;
    TRY(uefi::SetVariable(variable.name, variable.guid, attributes, value));
    made_.emplace_back(variable, before);
    return Status::kSuccess;
  }

  void Keep() { kept_ = true; }

 private:
  std::vector<std::pair<Variable, std::optional<VariableCopy>>> made_;
  bool kept_ = false;
};

Bytes WithByte(Bytes value, size_t offset, uint8_t byte) {
  value[offset] = std::byte{byte};
  return value;
}

Status SwitchStackOn(const std::optional<VariableCopy>& stack, const std::optional<VariableCopy>& setup) {
  if (!stack) return Status::kNotFound;
  Writes writes;
  // The request for the flash utility at the next start goes first: refused, it leaves the switch unmade.
  TRY(writes.Write(kFlashRequest, Read(kFlashRequest), BytesOf(kFlashRequested)));
  TRY(writes.Write(kNetworkStack, stack, WithByte(stack->value, kStackSwitch, kStackOn)));
  if (setup) TRY(writes.Write(kSetup, setup, WithByte(setup->value, kNetworkItem, kNetworkItemOn)));
  writes.Keep();
  return Status::kSuccess;
}

}  // namespace

bool EnsureNetworkStack() {
  const auto stack = ReadWhole(kNetworkStack, kNetworkStackSize);
  const auto setup = ReadWhole(kSetup, kSetupSize);
  const bool item_holds_it_off =
      ByteOf(setup, kNetworkItem) != kNetworkItemOn && ByteOf(setup, kNetworkItemLocked) == kLocked;
  if (ByteOf(stack, kStackSwitch) == kStackOn && !item_holds_it_off) return true;

  if (!frontend::ShowMessageBox({str::kStackTitle, str::kStackQuestion}, frontend::MessageBoxType::kYesNo)) {
    return false;
  }
  if (const Status status = SwitchStackOn(stack, setup); IsError(status)) {
    Log("The network stack cannot be switched on: %r", status);
    Discard(frontend::ShowMessageBox({str::kStackTitle, str::kStackNotSwitched}));
    return false;
  }
  uefi::ResetSystem();
  return false;
}

}  // namespace update
