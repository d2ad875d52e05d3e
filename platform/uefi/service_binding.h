// How a network driver hands out instances of its protocol. Each such protocol names the GUID of its binding as
// `kServiceBindingGuid`.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

struct ServiceBindingProtocol {
  Status(EFIAPI* CreateChild)(ServiceBindingProtocol* self, Handle* child);
  Status(EFIAPI* DestroyChild)(ServiceBindingProtocol* self, Handle child);
};

// The head of every token by which an instance reports that a request has finished.
struct CompletionToken {
  EventHandle event;
  Status status;
};

}  // namespace uefi
