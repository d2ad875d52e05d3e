#include "engine/hii/protocols.h"

#include "platform/base/lifetime.h"
#include "platform/uefi/protocols.h"

namespace engine {
namespace {

// They are found once a boot; a new machine has its own.
struct FoundProtocols {
  HiiProtocols protocols;
};

template <class Protocol>
bool LocateOnce(Protocol*& protocol) {
  if (protocol == nullptr) protocol = uefi::LocateProtocol<Protocol>();
  return protocol != nullptr;
}

Result<uefi::Handle> GetDriverHandle(uefi::HiiHandle handle) {
  if (handle == nullptr) return Status::kInvalidParameter;
  auto* database = TRY(LocateHiiProtocols()).database;
  uefi::Handle driver = nullptr;
  TRY(database->GetPackageListHandle(database, handle, &driver));
  return driver;
}

}  // namespace

Result<HiiProtocols> LocateHiiProtocols() {
  HiiProtocols& found = StateOf<Lifetime::kBoot, FoundProtocols>().protocols;
  if (!LocateOnce(found.font) || !LocateOnce(found.database) || !LocateOnce(found.string) ||
      !LocateOnce(found.routing)) {
    return Status::kNotFound;
  }
  return found;
}

Result<uefi::HiiConfigAccessProtocol*> GetConfigAccess(uefi::HiiHandle handle) {
  auto* access = uefi::HandleProtocol<uefi::HiiConfigAccessProtocol>(TRY(GetDriverHandle(handle)));
  if (access == nullptr) return Status::kUnsupported;
  return access;
}

Result<DevicePath> GetHandleDevicePath(uefi::HiiHandle handle) {
  return DevicePath::OfHandle(TRY(GetDriverHandle(handle)));
}

}  // namespace engine
