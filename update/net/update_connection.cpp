#include "update/net/update_connection.h"

#include <algorithm>

#include "build_settings.h"
#include "platform/base/lifetime.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/variable.h"
#include "update/net/download.h"

namespace update {
namespace {

constexpr Guid kFactoryModeGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

constexpr std::string_view kIndexRoot = "/pub/VORN/mb/idx";
constexpr std::string_view kPrivateFolder = "/DO4/private/";
constexpr std::string_view kPublicFolder = "/Z2/";
constexpr std::string_view kIndexName = "ORLAN-K7-BOARD.idx";

constexpr int kDnsRetries = 2;
constexpr Ipv4Address kHostMask = {255, 255, 255, 255};

bool UsesPrivateServer() { return uefi::GetVariableAs<uint8_t>(u"FTMActiveFlag", kFactoryModeGuid).value_or(1) == 1; }

Ipv4Address FallbackResolver() { return ParseIPv4Text(Widen(build::kFallbackResolver)).value_or(kNoAddress); }

// Runs `attempt` with the first controller's index and, when that fails and there are exactly two, with the second's.
template <typename Attempt>
Status OnEitherController(size_t controller_count, Attempt attempt) {
  if (controller_count == 0) return Status::kNotFound;
  const Status status = attempt(0);
  return IsError(status) && controller_count == 2 ? attempt(1) : status;
}

size_t CountControllers() {
  const size_t count = uefi::LocateHandles(uefi::kIp4ConfigProtocolGuid).size();
  // Newer platforms have dropped that protocol.
  return count != 0 ? count : uefi::LocateHandles(uefi::Udp4Protocol::kServiceBindingGuid).size();
}

Result<uefi::Handle> ControllerAt(const Controllers& controllers, size_t index) {
  if (index >= controllers.size()) return Status::kNotFound;
  return controllers[index];
}

// From the first step of bringing the link up until it goes down. The HTTP connection goes first, then the cable's
// lease or the PPPoE session that it ran over.
struct OpenConnection {
  NetProtocolRecords net = {};
  bool cable_started = false;
  std::unique_ptr<PPPOEService> pppoe;
  std::unique_ptr<HttpSession> http;

  ~OpenConnection() {
    if (net.http != nullptr) net.http->session = net.download->session = nullptr;
    http.reset();
    if (cable_started) Discard(net.cable->Stop(net.cable));
    if (pppoe) Discard(net.pppoe->PPPOE_Stop(net.pppoe, pppoe.get()));
  }
};

OpenConnection& Connection() { return StateOf<Lifetime::kTransfer, OpenConnection>(); }

}  // namespace

UpdateConnection::UpdateConnection(const NetProtocolRecords& net)
    : net_(net),
      private_server_(UsesPrivateServer()),
      host_(private_server_ ? build::kUploadHost : build::kDownloadHost) {}

Status UpdateConnection::ConnectNetwork(const ConnectionType& type) {
  Disconnect();
  Connection().net = net_;
  const Status status = std::visit([this](const auto& how) { return Connect(how); }, type);
  if (IsError(status)) Disconnect();
  return status;
}

void UpdateConnection::Disconnect() { End(Lifetime::kTransfer); }

bool UpdateConnection::connected() const { return Connection().http != nullptr; }

Status UpdateConnection::Connect(const DhcpLink&) {
  Controllers controllers;
  TRY(net_.cable->DeviceHandle(net_.cable, &controllers));
  Link link = {.point_to_point = false, .dns_server = FallbackResolver()};
  TRY(OnEitherController(controllers.size(), [&](size_t index) {
    link.controller_index = index;
    return net_.cable->Start(net_.cable, controllers[index], &link.addresses);
  }));
  Connection().cable_started = true;
  return ReachServer(link);
}

Status UpdateConnection::Connect(const PppoeConfig& account) {
  PppoeProtocol* pppoe = net_.pppoe;
  std::unique_ptr<PPPOEService>& service = Connection().pppoe;
  Controllers controllers;
  TRY(pppoe->DeviceHandle(pppoe, &controllers));
  Link link = {.addresses = {.subnet_mask = kHostMask}, .point_to_point = true};
  TRY(OnEitherController(controllers.size(), [&](size_t index) {
    link.controller_index = index;
    TRY(pppoe->PPPOEInit(pppoe, controllers[index], &service, &account));
    TRY(pppoe->Discovery(pppoe, service.get()));
    return pppoe->Session(pppoe, service.get(), &link.addresses.station_address, &link.dns_server);
  }));
  if (link.dns_server == kNoAddress) link.dns_server = FallbackResolver();
  return ReachServer(link);
}

Status UpdateConnection::Connect(const FixedAddresses& addresses) {
  const RouteTable routes = {addresses.station, addresses.subnet_mask, {{.gateway = addresses.gateway}}};
  // There is no link to bring up, so only the server's answer shows which controller has the cable.
  return OnEitherController(CountControllers(), [&](size_t index) {
    return ReachServer({index, routes, false, addresses.dns_server});
  });
}

Status UpdateConnection::ReachServer(const Link& link) {
  TRY(ResolveServer(link));
  return ConnectHttp(link);
}

Status UpdateConnection::ResolveServer(const Link& link) {
  Controllers controllers;
  TRY(net_.dns->DNSDeviceHandle(net_.dns, &controllers));
  const uefi::Handle controller = TRY(ControllerAt(controllers, link.controller_index));
  CurrentAddresses().station_address = link.addresses.station_address;

  Status status = Status::kTimeout;
  for (int retries = 0; status == Status::kTimeout && retries <= kDnsRetries; ++retries) {
    CurrentAddresses().dns_server_address = retries == 0 ? link.dns_server : FallbackResolver();
    std::unique_ptr<DnsSession> session;
    TRY(net_.dns->DNSInit(net_.dns, &session, link.addresses.subnet_mask));
    TRY(net_.dns->DNSConnect(net_.dns, controller, link.routes(), session.get()));
    status = net_.dns->GetIPbyName(net_.dns, session.get(), host_.c_str());
  }
  return status;
}

Status UpdateConnection::ConnectHttp(const Link& link) {
  Controllers controllers;
  TRY(net_.http->DeviceHandle(net_.http, &controllers));
  const uefi::Handle controller = TRY(ControllerAt(controllers, link.controller_index));
  std::unique_ptr<HttpSession> session;
  TRY(net_.http->HTTPInit(net_.http, &session, link.addresses.station_address, link.addresses.subnet_mask));
  TRY(net_.http->HTTPConnect(net_.http, controller, link.routes(), session.get()));
  std::unique_ptr<HttpSession>& open = Connection().http;
  open = std::move(session);
  net_.http->session = net_.download->session = open.get();
  return Status::kSuccess;
}

Result<UpdateIndexEntry> UpdateConnection::FetchNewest() {
  if (!connected()) return Status::kNotStarted;
  const std::string path =
      std::string(kIndexRoot).append(private_server_ ? kPrivateFolder : kPublicFolder).append(kIndexName);
  HttpSession& http = *Connection().http;
  TRY(net_.http->GET_Idx(net_.http, &http, host_.c_str(), path.c_str()));
  return http.index().front();
}

Result<Bytes> UpdateConnection::Download(const UpdateIndexEntry& entry, std::function<void()> on_progress) {
  if (!connected()) return Status::kNotStarted;
  std::string path = Narrow(entry.rom_path + u'/' + entry.name);
  std::replace(path.begin(), path.end(), '\\', '/');

  Connection().http->SetProgressObserver(std::move(on_progress));
  const ScopeExit stop_observing([] { Connection().http->SetProgressObserver(nullptr); });
  Bytes file;
  TRY(net_.download->Download_File(net_.download, host_.c_str(), path.c_str(), /*unzip=*/true, /*copy_to_usb=*/true,
                                   &file));
  return file;
}

void UpdateConnection::CopyDownloadToUsb(ByteSpan file) {
  if (connected()) update::CopyDownloadToUsb(*Connection().http, file);
}

std::optional<unsigned> UpdateConnection::Percentage() const {
  uint64_t total = 0;
  uint64_t received = 0;
  if (IsError(net_.download->GetDownloadProgress(net_.download, &total, &received)) || total == 0) return std::nullopt;
  constexpr uint64_t kPercent = 100;
  return static_cast<unsigned>(received * kPercent / total);
}

}  // namespace update
