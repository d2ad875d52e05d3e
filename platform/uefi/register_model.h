// Lets a board driver stand in for ports, registers and MSRs that the machine lacks. Any number may be installed, each
// on a handle of its own; `ModelledHardware` asks them.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

enum class RegisterSpace : uint32_t { kPort, kMemory, kMsr };

// `size` is in bytes. Both operations answer false for a register that is not the model's.
struct RegisterModelProtocol {
  static constexpr Guid kGuid = "3C5D7A42-91E6-4B08-8F27-D40A6B19C5E3"_guid;

  bool(EFIAPI* Read)(RegisterModelProtocol* self, RegisterSpace space, uint64_t address, size_t size, uint64_t* value);
  bool(EFIAPI* Write)(RegisterModelProtocol* self, RegisterSpace space, uint64_t address, size_t size, uint64_t value);
};

}  // namespace uefi
