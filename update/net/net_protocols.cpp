#include "update/net/net_protocols.h"

#include <utility>

#include "build_settings.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/dhcp4.h"
#include "platform/uefi/protocols.h"
#include "update/net/cable.h"
#include "update/net/download.h"
#include "update/net/logging.h"

namespace update {
namespace {

template <typename Protocol>
Status ListControllers(Controllers* controllers, std::string_view failure) {
  *controllers = uefi::LocateHandles(Protocol::kServiceBindingGuid);
  return LogFailure(controllers->empty() ? Status::kNotFound : Status::kSuccess, failure);
}

namespace cable {

Status EFIAPI DeviceHandle(CableProtocol*, Controllers* controllers) {
  return ListControllers<uefi::Dhcp4Protocol>(controllers, "Locate Handle Buffer support Ip4 Config2 = %r");
}

Status EFIAPI Start(CableProtocol* self, uefi::Handle controller, RouteTable* routes) {
  if (self == nullptr || controller == nullptr || routes == nullptr) {
    return LogFailure(Status::kInvalidParameter, "Cable_Init invalid parameters!");
  }
  *routes = TRY(StartCable(controller, self->image));
  return Status::kSuccess;
}

Status EFIAPI Stop(CableProtocol*) { return Status::kSuccess; }

constexpr CableProtocol kInterface = {nullptr, DeviceHandle, Start, Stop};

}  // namespace cable

namespace pppoe {

Status EFIAPI DeviceHandle(PppoeProtocol*, Controllers* controllers) {
  return ListControllers<uefi::ManagedNetworkProtocol>(controllers, "Error: Locate Handle Buffer = %r");
}

Status EFIAPI Init(PppoeProtocol* self, uefi::Handle controller, std::unique_ptr<PPPOEService>* service,
                   const PppoeConfig* account) {
  service->reset();
  *service = TRY(PPPOEService::Create(controller, self->image, *account));
  return Status::kSuccess;
}

Status EFIAPI Discovery(PppoeProtocol*, PPPOEService* service) { return service->Discovery(); }

Status EFIAPI Session(PppoeProtocol*, PPPOEService* service, Ipv4Address* local, Ipv4Address* dns_server) {
  const PPPOEService::Lease lease = TRY(service->Session());
  *local = lease.local_address;
  *dns_server = lease.dns_server;
  return Status::kSuccess;
}

Status EFIAPI Stop(PppoeProtocol*, PPPOEService* service) {
  service->Stop();
  return Status::kSuccess;
}

constexpr PppoeProtocol kInterface = {nullptr, nullptr, DeviceHandle, Init, Discovery, Session, Stop};

}  // namespace pppoe

namespace dns {

Status EFIAPI DeviceHandle(DnsProtocol*, Controllers* controllers) {
  return ListControllers<uefi::Udp4Protocol>(controllers, "DNS : Locate Handle Buffer = %r");
}

Status EFIAPI Init(DnsProtocol* self, std::unique_ptr<DnsSession>* session, Ipv4Address subnet_mask) {
  *session = std::make_unique<DnsSession>(self->image, subnet_mask);
  return Status::kSuccess;
}

Status EFIAPI Connect(DnsProtocol*, uefi::Handle controller, const RouteTable* routes, DnsSession* session) {
  return session->Connect(controller, routes);
}

Status EFIAPI GetIPbyName(DnsProtocol*, DnsSession* session, const char* host) { return session->GetIPbyName(host); }

Status EFIAPI GetIdxIPbyName(DnsProtocol*, DnsSession* session) { return session->GetIPbyName(build::kDownloadHost); }

constexpr DnsProtocol kInterface = {nullptr, nullptr, DeviceHandle, Init, Connect, GetIPbyName, GetIdxIPbyName};

}  // namespace dns

namespace http {

Status EFIAPI DeviceHandle(HttpProtocol*, Controllers* controllers) {
  return ListControllers<uefi::Tcp4Protocol>(controllers, "Locate Handle Buffer = %r");
}

Status EFIAPI ParseAddress(const char16_t* text, Ipv4Address* address) {
  const auto parsed = ParseIPv4Text(TextOrEmpty(text));
  if (parsed && address != nullptr) *address = *parsed;
  return Status::kSuccess;
}

Status EFIAPI Init(HttpProtocol* self, std::unique_ptr<HttpSession>* session, Ipv4Address station,
                   Ipv4Address subnet_mask) {
  *session = std::make_unique<HttpSession>(self->image, station, subnet_mask);
  return Status::kSuccess;
}

Status EFIAPI Connect(HttpProtocol*, uefi::Handle controller, const RouteTable* routes, HttpSession* session) {
  return session->Connect(controller, routes);
}

Status EFIAPI GetIndex(HttpProtocol*, HttpSession* session, const char* host, const char* path) {
  return session->FetchIndex(host, path);
}

Status EFIAPI Disconnect(HttpProtocol*, HttpSession* session) { return session->Disconnect(); }

constexpr HttpProtocol kInterface = {nullptr, nullptr, nullptr,  DeviceHandle, ParseAddress,
                                     Init,    Connect, GetIndex, nullptr,      Disconnect};

}  // namespace http

namespace download {

Status EFIAPI File(DownloadProtocol* self, const char* host, const char* path, bool unzip, bool copy_to_usb,
                   Bytes* file) {
  if (host == nullptr || path == nullptr) return Status::kInvalidParameter;
  if (self->session == nullptr) return Status::kNotStarted;
  *file = TRY(DownloadFile(*self->session, host, path, unzip, copy_to_usb));
  return Status::kSuccess;
}

Status EFIAPI GetProgress(DownloadProtocol* self, uint64_t* total, uint64_t* received) {
  const DownloadProgress progress = self->session != nullptr ? self->session->progress() : DownloadProgress();
  *total = progress.total;
  *received = progress.received;
  return Status::kSuccess;
}

constexpr DownloadProtocol kInterface = {nullptr, File, GetProgress};

}  // namespace download

// This boot's protocols and the handle that they are on. Their records say whose they are, and which session the
// connection has open.
struct Published {
  uefi::Handle handle = nullptr;
  DnsProtocol dns = dns::kInterface;
  HttpProtocol http = http::kInterface;
  PppoeProtocol pppoe = pppoe::kInterface;
  CableProtocol cable = cable::kInterface;
  DownloadProtocol download = download::kInterface;
  bool ends_transfer = false;
};

Published& State() {
  Published& published = StateOf<Lifetime::kBoot, Published>();
  // A connection that is still open at the end of the boot is taken down over these protocols, before they go.
  if (!std::exchange(published.ends_transfer, true)) AtEndOf(Lifetime::kBoot, [] { End(Lifetime::kTransfer); });
  return published;
}

template <typename Protocol>
Result<Protocol*> Publish(Protocol& interface, uefi::Handle image) {
  uefi::Handle& update_handle = State().handle;
  if (uefi::HandleProtocol<Protocol>(update_handle) == nullptr) TRY(uefi::InstallProtocol(update_handle, interface));
  if constexpr (requires { interface.image; }) interface.image = image;
  if constexpr (requires { interface.handle; }) interface.handle = update_handle;

  void* opened = &interface;
  const Status status =
      uefi::Boot().OpenProtocol(update_handle, &Protocol::kGuid, &opened, image, update_handle, uefi::kOpenByDriver);
  if (status == Status::kAlreadyStarted) return &interface;
  TRY(status);
  return static_cast<Protocol*>(opened);
}

}  // namespace

Result<NetProtocolRecords> InstallNetProtocols(uefi::Handle image) {
  Published& published = State();
  return NetProtocolRecords{
      .dns = TRY(Publish(published.dns, image)),
      .http = TRY(Publish(published.http, image)),
      .pppoe = TRY(Publish(published.pppoe, image)),
      .cable = TRY(Publish(published.cable, image)),
      .download = TRY(Publish(published.download, image)),
  };
}

}  // namespace update
