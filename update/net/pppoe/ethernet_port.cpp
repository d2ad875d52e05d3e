#include "update/net/pppoe/ethernet_port.h"

#include "platform/base/byte_writer.h"
#include "update/net/logging.h"

namespace update {

Status EthernetPort::Open(uefi::Handle controller, uefi::Handle agent, uefi::EtherType type) {
  TRY(mnp_.Open(controller, agent,
                {"Locate Mnp Service Binding Fail = %r", "Create Mnp Child Fail= %r", "Open Mnp Protocol Fail= %r"}));
  TRY(LogFailure(SetMnpEtherType(type), "Include Mnp Configuration Table Fail = %r"));
  return LogFailure(mnp_->GetModeData(mnp_.get(), nullptr, &card_), "Get Underlayer Mode(SnpMode) Fail = %r");
}

Status EthernetPort::SetMnpEtherType(uefi::EtherType type) {
  const uefi::MnpConfigData config = {.protocol_type_filter = static_cast<uint16_t>(type),
                                      .unicast = true,
                                      .broadcast = true,
                                      .flush_queues_on_reset = true};
  return mnp_->Configure(mnp_.get(), &config);
}

Status EthernetPort::StartReceiving(FrameHandler handler) {
  if (received_) return LogFailure(Status::kAlreadyStarted, "EFI ALREADY STARTED");
  if (!mnp_) return Status::kNotStarted;
  handler_ = std::move(handler);
  received_ = TRY(uefi::Event::Create(uefi::kEventNotifySignal, uefi::Tpl::kCallback, PppoeReceiveNotify, this));
  return ArmReceive();
}

void EthernetPort::Close() {
  if (!mnp_) return;
  // The cancelled receive is signalled, but its event is closed before the level drops and it could run.
  const uefi::ScopedTpl no_notifications(uefi::Tpl::kCallback);
  Discard(mnp_->Cancel(mnp_.get(), nullptr));
  Discard(mnp_.Close());
  received_.Close();
  transmissions_.clear();
}

Status EthernetPort::ArmReceive() {
  receive_token_ = {{received_.get(), Status::kNotReady}, {}};
  return mnp_->Receive(mnp_.get(), &receive_token_);
}

void EFIAPI EthernetPort::PppoeReceiveNotify(uefi::EventHandle, void* context) {
  auto& port = *static_cast<EthernetPort*>(context);
  const uefi::MnpToken& token = port.receive_token_;
  if (token.status == Status::kAborted) return Log("Frame Status Fail");
  if (IsError(token.status) || token.received == nullptr) return Log("Mnp error, Status=%r.", token.status);

  const uefi::MnpReceiveData& data = *token.received;
  const Bytes frame = ByteWriter()
                          .Append(BytesAt(data.destination, sizeof(uefi::EthernetAddress)))
                          .Append(BytesAt(data.source, sizeof(uefi::EthernetAddress)))
                          .WriteBigEndian(data.protocol_type)
                          .Append(BytesAt(data.packet_data, data.data_length))
                          .Finish();
  Discard(uefi::Boot().SignalEvent(data.recycle_event));
  port.handler_(frame);
  Discard(port.ArmReceive());
}

Status EthernetPort::Send(Bytes frame) {
  if (!mnp_) return Status::kNotStarted;
  std::erase_if(transmissions_, [](const auto& sent) { return sent->completion.done(); });

  auto transmission = std::make_unique<Transmission>();
  transmission->frame = std::move(frame);
  const auto size = static_cast<uint32_t>(transmission->frame.size());
  transmission->data = {.data_length = size - card_.media_header_size,
                        .header_length = static_cast<uint16_t>(card_.media_header_size),
                        .fragment_count = 1,
                        .fragment = {size, transmission->frame.data()}};
  transmission->token.to_transmit = &transmission->data;
  TRY(LogFailure(transmission->completion.Arm(transmission->token), "Create Event Fail"));
  TRY(LogFailure(mnp_->Transmit(mnp_.get(), &transmission->token), "Mnp Transmit Fail"));
  transmissions_.push_back(std::move(transmission));
  return Status::kSuccess;
}

void EthernetPort::Poll() {
  if (mnp_) Discard(mnp_->Poll(mnp_.get()));
}

}  // namespace update
