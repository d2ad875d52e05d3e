#include "update/net/udp4_pack.h"

#include "update/net/logging.h"

namespace update {
namespace {

constexpr uint16_t kDnsPort = 53;
constexpr uint8_t kTimeToLive = 64;
constexpr uefi::Duration kWaitLimit = uefi::Seconds(10);

}  // namespace

Udp4pack::Udp4pack(Ipv4Address station, Ipv4Address subnet_mask, Ipv4Address server)
    : subnet_mask_(subnet_mask), endpoints_{station, 0, server, kDnsPort} {}

Status Udp4pack::OpenUdp4Child(uefi::Handle controller, uefi::Handle agent) {
  return udp_.Open(
      controller, agent,
      {"Locate Udp4 Binding Protocol Fail", "Create Udp Instance Fail", "Open Udp Protocol Fail Status = %r"});
}

Status Udp4pack::ConfigureUdp4Instance() {
  const uefi::Udp4ConfigData config = {
      .accept_broadcast = true,
      .allow_duplicate_port = true,
      .time_to_live = kTimeToLive,
      .station_address = endpoints_.source_address,
      .subnet_mask = subnet_mask_,
      .remote_address = endpoints_.destination_address,
      .remote_port = endpoints_.destination_port,
  };
  return LogFailure(udp_->Configure(udp_.get(), &config), "UDP Configure Fail");
}

Status Udp4pack::DnsAddRoutes(const RouteTable& routes) {
  return LogFailure(AddRoutes(udp_.get(), routes), "Udp Add Route Fail, Status = %r");
}

Status Udp4pack::ReadStationPort() {
  uefi::Udp4ConfigData config = {};
  TRY(udp_->GetModeData(udp_.get(), &config, nullptr, nullptr, nullptr));
  endpoints_.source_port = config.station_port;
  Log("DNSptr->Udp4CfgData->StationPort=%d", config.station_port);
  return Status::kSuccess;
}

Status Udp4pack::DNSTransmit(ByteSpan datagram) {
  if (!udp_) return Status::kNotStarted;
  const auto size = static_cast<uint32_t>(datagram.size());
  uefi::Udp4TransmitData data = {&endpoints_, nullptr, size, 1, {size, const_cast<std::byte*>(datagram.data())}};
  uefi::Udp4Token token = {};
  token.to_transmit = &data;
  TRY(transmitted_.Arm(token));
  TRY(udp_->Transmit(udp_.get(), &token));
  return Await(transmitted_, token);
}

Result<Bytes> Udp4pack::UDPReceive() {
  if (!udp_) return Status::kNotStarted;
  uefi::Udp4Token token = {};
  TRY(received_.Arm(token));
  TRY(LogFailure(udp_->Receive(udp_.get(), &token), "DNSReceive failed: %r"));
  TRY(Await(received_, token));

  const uefi::Fragment& first = token.received->first_fragment;
  Bytes datagram = token.received->fragment_count != 0 ? Copy(BytesAt(first.buffer, first.length)) : Bytes();
  Discard(uefi::Boot().SignalEvent(token.received->recycle_event));
  return datagram;
}

Status Udp4pack::Await(const Completion& completion, uefi::Udp4Token& token) {
  const Status waited = completion.Await(kWaitLimit, [this] { Discard(udp_->Poll(udp_.get())); });
  if (IsOk(waited)) return LogFailure(token.status, "Fail x");
  // The token lives in our caller's frame, so the firmware must let go of it now.
  Discard(udp_->Cancel(udp_.get(), &token));
  Discard(udp_.Close());
  return waited;
}

}  // namespace update
