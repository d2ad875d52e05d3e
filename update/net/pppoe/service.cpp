#include "update/net/pppoe/service.h"

#include "platform/base/hardware.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"
#include "update/net/logging.h"

namespace update {
namespace {

constexpr uefi::Duration kTick = uefi::Milliseconds(500);
// Ends a stage that a peer keeps alive without ever agreeing.
constexpr uefi::Duration kStageLimit = uefi::Seconds(60);

void ShortDelay() {
  constexpr uint16_t kUnusedPort = 0xEB;
  constexpr int kReads = 10;
  for (int i = 0; i < kReads; ++i) GetHardware().ReadPort8(kUnusedPort);
}

void EFIAPI OnTick(uefi::EventHandle, void* client) { static_cast<PppoeClient*>(client)->PppoeTimerTick(); }

// There is one record for the whole boot, since the network driver keeps a pointer to it.
Result<uefi::PppoeSessionRecord*> FindOrInstallRecord() {
  using Record = uefi::PppoeSessionRecord;
  if (auto* record = uefi::LocateProtocol<Record>()) return record;
  auto memory = uefi::EngineAllocateZeroPool(sizeof(Record));
  if (!memory) return Status::kOutOfResources;
  uefi::Handle handle = nullptr;
  TRY(LogFailure(uefi::InstallProtocol(handle, Record::kGuid, memory.get()),
                 "VornPppoeData InstallProtocolInterface Status=%r"));
  return reinterpret_cast<Record*>(memory.release());
}

void LogEthernetAddress(std::string_view field, const EthernetAddress& a) {
  Log("IpConfigPtr->%a = %X %X %X %X %X %X", field, a[0], a[1], a[2], a[3], a[4], a[5]);
}

}  // namespace

Result<std::unique_ptr<PPPOEService>> PPPOEService::Create(uefi::Handle controller, uefi::Handle agent,
                                                           const PppoeConfig& account) {
  if (controller == nullptr) return Status::kAborted;
  std::unique_ptr<PPPOEService> service(new PPPOEService);
  constexpr std::string_view kInitFailed = "PPPOE Environment Init Fail = %r";
  TRY(LogFailure(service->discovery_port_.Open(controller, agent, EtherType::kPppoeDiscovery), kInitFailed));
  TRY(LogFailure(service->session_port_.Open(controller, agent, EtherType::kPppoeSession), kInitFailed));
  TRY(service->ip_.Open(controller, agent,
                        {"Locate Ip Service Binding Protocol Fail= %r", "Create Ip Child Handle Fail = %r",
                         "Open Ip Protocol Fail= %r"}));

  EthernetPort& port = service->discovery_port_;
  PppoeClient& client = service->client_.emplace(port.own_address(), account,
                                                 [&port](Bytes frame) { return port.Send(std::move(frame)); });
  service->timer_ =
      TRY(LogFailure(uefi::Event::Timer(uefi::TimerDelay::kPeriodic, kTick, OnTick, &client), "Set Timer Error, %r"));
  return service;
}

template <typename Outcome>
Status PPPOEService::Await(Outcome outcome) {
  const uefi::Event limit = TRY(uefi::Event::Timer(uefi::TimerDelay::kRelative, kStageLimit));
  while (!limit.Check()) {
    discovery_port_.Poll();
    ShortDelay();
    const uefi::ScopedTpl no_notifications(uefi::Tpl::kCallback);
    if (const Status status = outcome(); status != Status::kNotReady) return status;
  }
  return Status::kUnsupported;
}

Status PPPOEService::Discovery() {
  {
    const uefi::ScopedTpl no_notifications(uefi::Tpl::kCallback);
    const auto deliver = [this](ByteSpan frame) { client_->Receive_PPPOE_Frame(frame); };
    TRY(discovery_port_.StartReceiving(deliver));
    TRY(session_port_.StartReceiving(deliver));
    client_->StartDiscovery();
  }
  const Status status = Await([this] {
    using State = PppoeClient::State;
    if (client_->state() == State::kPadiSent || client_->state() == State::kPadrSent) return Status::kNotReady;
    return client_->state() == State::kSession ? Status::kSuccess : Status::kUnsupported;
  });
  return LogFailure(status, "Discovery fail");
}

Result<PPPOEService::Lease> PPPOEService::Session() {
  {
    const uefi::ScopedTpl no_notifications(uefi::Tpl::kCallback);
    if (client_->state() != PppoeClient::State::kSession) return Status::kNotReady;
    client_->link().Start();
  }
  TRY(Await([this] { return SessionOutcome(); }));

  const uefi::ScopedTpl no_notifications(uefi::Tpl::kCallback);
  Log("!!PPP Connect IpConfig!!");
  TRY(LogFailure(PublishPppoeData(), "Init_MnpConfig = %r"));
  const Ipcp& ipcp = client_->link().ipcp();
  return Lease{ipcp.own_address(), ipcp.primary_dns()};
}

Status PPPOEService::SessionOutcome() {
  if (client_->state() != PppoeClient::State::kSession) return LogFailure(Status::kUnsupported, "LCP_FAIL");
  const PppLink& link = client_->link();
  const auto failed = link.failure();
  if (failed == PppProtocol::kPap) return LogFailure(Status::kInvalidParameter, "PAP_FAIL");
  if (failed == PppProtocol::kChap) return LogFailure(Status::kInvalidParameter, "CHAP_FAIL");
  if (failed) return LogFailure(Status::kUnsupported, failed == PppProtocol::kLcp ? "LCP_FAIL" : "IPCP_FAIL");
  if (!link.up()) return Status::kNotReady;
  return link.ipcp().own_address() != kNoAddress ? Status::kSuccess : LogFailure(Status::kUnsupported, "IPCP_FAIL");
}

Status PPPOEService::PublishPppoeData() {
  published_ = TRY(FindOrInstallRecord());
  *published_ = client_->SessionRecord();
  LogEthernetAddress("ClientAddress", published_->client_address);
  LogEthernetAddress("ServerAddress", published_->server_address);
  return Status::kSuccess;
}

void PPPOEService::Stop() {
  const uefi::ScopedTpl no_notifications(uefi::Tpl::kCallback);
  if (published_ != nullptr) std::exchange(published_, nullptr)->enabled = false;
  if (timer_) {
    Log("PPPOE Stop");
    client_->PPPOETerminate();
    timer_.Close();
  }
  session_port_.Close();
  discovery_port_.Close();
}

}  // namespace update
