#include "platform/uefi/protocols.h"

#include <span>

#include "platform/uefi/pool.h"

namespace uefi {
namespace {

std::vector<Handle> FindHandles(LocateSearchType search, const Guid* protocol) {
  size_t count = 0;
  PoolPtr<Handle> handles;
  if (IsError(Boot().LocateHandleBuffer(search, protocol, nullptr, &count, Out(handles)))) return {};
  return std::vector<Handle>(handles.get(), handles.get() + count);
}

}  // namespace

void* LocateProtocol(const Guid& protocol) {
  void* interface = nullptr;
  return IsOk(Boot().LocateProtocol(&protocol, nullptr, &interface)) ? interface : nullptr;
}

void* HandleProtocol(Handle handle, const Guid& protocol) {
  void* interface = nullptr;
  return handle != nullptr && IsOk(Boot().HandleProtocol(handle, &protocol, &interface)) ? interface : nullptr;
}

bool IsProtocolInstalled(const Guid& protocol) {
  void* interface = nullptr;
  return IsOk(Boot().LocateProtocol(&protocol, nullptr, &interface));
}

std::vector<Handle> AllHandles() { return FindHandles(LocateSearchType::kAllHandles, nullptr); }

std::vector<Handle> LocateHandles(const Guid& protocol) {
  return FindHandles(LocateSearchType::kByProtocol, &protocol);
}

std::vector<Guid> ProtocolsPerHandle(Handle handle) {
  size_t count = 0;
  PoolPtr<Guid*> list;
  if (IsError(Boot().ProtocolsPerHandle(handle, Out(list), &count))) return {};
  std::vector<Guid> protocols;
  for (const Guid* protocol : std::span(list.get(), count)) protocols.push_back(*protocol);
  return protocols;
}

std::vector<OpenProtocolInformationEntry> OpenProtocolInformation(Handle handle, const Guid& protocol) {
  size_t count = 0;
  PoolPtr<OpenProtocolInformationEntry> entries;
  if (IsError(Boot().OpenProtocolInformation(handle, &protocol, Out(entries), &count))) return {};
  return {entries.get(), entries.get() + count};
}

Status InstallProtocol(Handle& handle, const Guid& protocol, void* interface) {
  return Boot().InstallProtocolInterface(&handle, &protocol, InterfaceType::kNative, interface);
}

void SignalProtocolEvent(const Guid& event) { Discard(InstalledProtocol::Install(event, nullptr)); }

Result<InstalledProtocol> InstalledProtocol::Install(const Guid& protocol, void* interface, Handle handle) {
  TRY(InstallProtocol(handle, protocol, interface));
  InstalledProtocol installed;
  installed.handle_ = handle;
  installed.protocol_ = protocol;
  installed.interface_ = interface;
  return installed;
}

InstalledProtocol& InstalledProtocol::operator=(InstalledProtocol&& other) noexcept {
  Uninstall();
  handle_ = std::exchange(other.handle_, nullptr);
  protocol_ = other.protocol_;
  interface_ = other.interface_;
  return *this;
}

void InstalledProtocol::Uninstall() {
  if (handle_ == nullptr) return;
  Discard(Boot().UninstallProtocolInterface(std::exchange(handle_, nullptr), &protocol_, interface_));
}

}  // namespace uefi
