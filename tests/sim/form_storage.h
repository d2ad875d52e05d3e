// The little that configuration routing must learn from a form package: a store, and where its questions lie in it.
#pragma once

#include <optional>

#include "platform/uefi/types.h"
#include "tests/sim/support.h"

namespace sim {

struct FormStorage {
  struct Field {
    size_t offset;
    size_t width;
    std::optional<Bytes> default_value;
  };

  std::optional<uint32_t> variable_attributes;  // Set when the store is an EFI variable.
  std::vector<Field> fields;                    // In the order of their offsets.
};

std::optional<FormStorage> FindStorage(ByteSpan form_package, const Guid& guid, TextView name);

}  // namespace sim
