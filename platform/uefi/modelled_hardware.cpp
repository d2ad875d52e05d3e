#include "platform/uefi/modelled_hardware.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/uefi/protocols.h"
#include "platform/uefi/register_model.h"

namespace uefi {
namespace {

constexpr size_t kMsrSize = sizeof(uint64_t);

size_t SizeOf(AccessWidth width) { return static_cast<size_t>(width); }

template <typename Access>
bool AnyModelClaims(Access access) {
  const std::vector<Handle> handles = LocateHandles<RegisterModelProtocol>();
  return std::any_of(handles.rbegin(), handles.rend(),
                     [&](Handle handle) { return access(HandleProtocol<RegisterModelProtocol>(handle)); });
}

std::optional<uint64_t> ReadModel(RegisterSpace space, uint64_t address, size_t size) {
  uint64_t value = 0;
  const bool claimed = AnyModelClaims([&](auto* model) { return model->Read(model, space, address, size, &value); });
  return claimed ? std::optional(value) : std::nullopt;
}

bool WriteModel(RegisterSpace space, uint64_t address, size_t size, uint64_t value) {
  return AnyModelClaims([&](auto* model) { return model->Write(model, space, address, size, value); });
}

}  // namespace

uint32_t ModelledHardware::ReadPort(uint16_t port, AccessWidth width) {
  const auto value = ReadModel(RegisterSpace::kPort, port, SizeOf(width));
  return value ? static_cast<uint32_t>(*value) : machine_.ReadPort(port, width);
}

void ModelledHardware::WritePort(uint16_t port, AccessWidth width, uint32_t value) {
  if (!WriteModel(RegisterSpace::kPort, port, SizeOf(width), value)) machine_.WritePort(port, width, value);
}

uint32_t ModelledHardware::ReadRegister(uint64_t address, AccessWidth width) {
  const auto value = ReadModel(RegisterSpace::kMemory, address, SizeOf(width));
  return value ? static_cast<uint32_t>(*value) : machine_.ReadRegister(address, width);
}

void ModelledHardware::WriteRegister(uint64_t address, AccessWidth width, uint32_t value) {
  if (!WriteModel(RegisterSpace::kMemory, address, SizeOf(width), value)) machine_.WriteRegister(address, width, value);
}

uint64_t ModelledHardware::ReadMsr(uint32_t index) {
  const auto value = ReadModel(RegisterSpace::kMsr, index, kMsrSize);
  return value ? *value : machine_.ReadMsr(index);
}

void ModelledHardware::WriteMsr(uint32_t index, uint64_t value) {
  if (!WriteModel(RegisterSpace::kMsr, index, kMsrSize, value)) machine_.WriteMsr(index, value);
}

void ModelledHardware::Halt() {
  machine_.Halt();
  std::abort();  // Compilers do not trust [[noreturn]] on a virtual function.
}

}  // namespace uefi
