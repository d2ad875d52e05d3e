#include "update/net/tcp4_pack.h"

#include <algorithm>

#include "update/net/logging.h"

namespace update {
namespace {

constexpr uint16_t kHttpPort = 80;
constexpr uint8_t kTimeToLive = 128;

constexpr uefi::Tcp4Options kOptions = {
    .receive_buffer_size = 0xFFFF,
    .send_buffer_size = 0xFFFF,
    .max_syn_backlog = 5,
    .connection_timeout = 15,
    .data_retries = 12,
    .fin_timeout = 2,
    .time_wait_timeout = 1,
    .keep_alive_probes = 6,
    .keep_alive_time = 7200,
    .keep_alive_interval = 30,
    .nagle = true,
};

// Longer than the connection time-out, so that a failed connect reports its own reason.
constexpr uefi::Duration kIdleLimit = uefi::Seconds(20);

}  // namespace

Status Tcp4pack::OpenTcp4Child(uefi::Handle controller, uefi::Handle agent) {
  return tcp_.Open(
      controller, agent,
      {"Locate Tcp4 Binding Protocol Fail", "Create Tcp Instance Fail", "Open Tcp Protocol Fail Status = %r"});
}

Status Tcp4pack::ConfigureTcp4Instance(Ipv4Address server) {
  const uefi::Tcp4ConfigData config = {
      .time_to_live = kTimeToLive,
      .access_point = {.station_address = station_,
                       .subnet_mask = subnet_mask_,
                       .remote_address = server,
                       .remote_port = kHttpPort,
                       .active = true},
      .options = &kOptions,
  };
  return LogFailure(tcp_->Configure(tcp_.get(), &config), "TCP Configure Fail");
}

Status Tcp4pack::HttpAddRoutes(const RouteTable& routes) {
  return LogFailure(AddRoutes(tcp_.get(), routes), "TCP Add Route Fail, Status = %r");
}

Status Tcp4pack::Connect() {
  uefi::CompletionToken token;
  TRY(completion_.Arm(token));
  TRY(LogFailure(tcp_->Connect(tcp_.get(), &token), "Connect to Server Fail"));
  return LogFailure(Await(token), "Connect to Flag Fail=%r");
}

Status Tcp4pack::HttpTransmit(ByteSpan request) {
  if (!tcp_) return Status::kNotStarted;
  const auto size = static_cast<uint32_t>(request.size());
  uefi::Tcp4TransmitData data = {true, false, size, 1, {size, const_cast<std::byte*>(request.data())}};
  uefi::Tcp4IoToken token = {};
  token.to_transmit = &data;
  TRY(completion_.Arm(token));
  TRY(tcp_->Transmit(tcp_.get(), &token));
  return Await(token);
}

Result<ByteSpan> Tcp4pack::Receive(const std::function<void()>& while_waiting) {
  if (!tcp_) return Status::kNotStarted;
  uefi::Tcp4ReceiveData data = {false, kSegmentSize, 1, {kSegmentSize, segment_.data()}};
  uefi::Tcp4IoToken token = {};
  token.to_receive = &data;
  TRY(completion_.Arm(token));
  TRY(tcp_->Receive(tcp_.get(), &token));
  TRY(Await(token, while_waiting));
  return ByteSpan(segment_).first(std::min<size_t>(data.fragment.length, kSegmentSize));
}

Status Tcp4pack::Close() {
  if (!tcp_) return Status::kNotStarted;
  uefi::Tcp4CloseToken token = {};
  TRY(completion_.Arm(token));
  TRY(tcp_->Close(tcp_.get(), &token));
  TRY(Await(token));
  return CloseTcp4Child();
}

Status Tcp4pack::Await(const uefi::CompletionToken& token, const std::function<void()>& while_waiting) {
  const Status waited = completion_.Await(kIdleLimit, [&] {
    Discard(tcp_->Poll(tcp_.get()));
    if (while_waiting) while_waiting();
  });
  if (IsOk(waited)) return token.status;
  // The token lives in our caller's frame, so the firmware must let go of it now.
  Discard(tcp_->Configure(tcp_.get(), nullptr));
  Discard(CloseTcp4Child());
  return waited;
}

}  // namespace update
