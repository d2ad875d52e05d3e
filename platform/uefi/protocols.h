// Finding and publishing protocols by their C++ type, which names its GUID as `kGuid`.
#pragma once

#include <vector>

#include "platform/base/result.h"
#include "platform/uefi/system_table.h"

namespace uefi {

// Each gives null when the protocol is not there.
void* LocateProtocol(const Guid& protocol);
void* HandleProtocol(Handle handle, const Guid& protocol);

template <typename Protocol>
Protocol* LocateProtocol() {
  return static_cast<Protocol*>(LocateProtocol(Protocol::kGuid));
}
template <typename Protocol>
Protocol* HandleProtocol(Handle handle) {
  return static_cast<Protocol*>(HandleProtocol(handle, Protocol::kGuid));
}

// Also true for a protocol whose interface is null.
bool IsProtocolInstalled(const Guid& protocol);

std::vector<Handle> AllHandles();
std::vector<Handle> LocateHandles(const Guid& protocol);
template <typename Protocol>
std::vector<Handle> LocateHandles() {
  return LocateHandles(Protocol::kGuid);
}

std::vector<Guid> ProtocolsPerHandle(Handle handle);
std::vector<OpenProtocolInformationEntry> OpenProtocolInformation(Handle handle, const Guid& protocol);

// A null `handle` is replaced by a new one.
Status InstallProtocol(Handle& handle, const Guid& protocol, void* interface);
template <typename Protocol>
Status InstallProtocol(Handle& handle, Protocol& interface) {
  return InstallProtocol(handle, Protocol::kGuid, &interface);
}
template <typename Protocol>
Status UninstallProtocol(Handle handle, Protocol& interface) {
  return Boot().UninstallProtocolInterface(handle, &Protocol::kGuid, &interface);
}

// Wakes everyone who listens for `event` by installing a null interface under it and removing it at once.
void SignalProtocolEvent(const Guid& event);

// An interface that stays installed as long as this object lives.
class InstalledProtocol {
 public:
  constexpr InstalledProtocol() = default;
  InstalledProtocol(InstalledProtocol&& other) noexcept { *this = std::move(other); }
  InstalledProtocol& operator=(InstalledProtocol&& other) noexcept;
  ~InstalledProtocol() { Uninstall(); }

  // On a new handle when `handle` is null.
  static Result<InstalledProtocol> Install(const Guid& protocol, void* interface, Handle handle = nullptr);
  template <typename Protocol>
  static Result<InstalledProtocol> Install(Protocol* interface, Handle handle = nullptr) {
    return Install(Protocol::kGuid, interface, handle);
  }

  Handle handle() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void Uninstall();

 private:
  Handle handle_ = nullptr;
  Guid protocol_ = {};
  void* interface_ = nullptr;
};

}  // namespace uefi
