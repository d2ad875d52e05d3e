#include "update/net/pppoe/negotiation.h"

namespace update {

void Negotiation::SendConfigureRequest() {
  request_identifier_ = output_.NewIdentifier();
  timer_.Start();
  TransmitRequest();
}

void Negotiation::TransmitRequest() {
  Discard(
      output_.Send(protocol_, static_cast<uint8_t>(PppCode::kConfigureRequest), *request_identifier_, OwnOptions()));
}

void Negotiation::Renegotiate() {
  SendConfigureRequest();
  if (state_ != State::kAckSent) state_ = State::kRequestSent;
}

Status Negotiation::Reply(const PppPacket& to, PppCode code, ByteSpan data) {
  return output_.Send(protocol_, static_cast<uint8_t>(code), to.identifier, data);
}

void Negotiation::GiveUp() {
  if (!opened()) {
    state_ = State::kStopped;
    return;
  }
  Discard(output_.Send(protocol_, static_cast<uint8_t>(PppCode::kTerminateRequest), output_.NewIdentifier(), {}));
  state_ = State::kStopping;
  timer_.Start();
}

void Negotiation::Tick() {
  if (!request_identifier_ || opened() || stopped()) return;
  const RestartTimer::Verdict verdict = timer_.Tick();
  if (verdict == RestartTimer::Verdict::kWait) return;
  if (verdict == RestartTimer::Verdict::kGiveUp || state_ == State::kStopping) {
    state_ = State::kStopped;
    return;
  }
  // Under the same identifier, so that a slow peer's reply still counts.
  TransmitRequest();
  if (state_ == State::kAckReceived) state_ = State::kRequestSent;
}

void Negotiation::Receive(const PppPacket& packet) {
  if (state_ == State::kInitial || stopped()) return;
  switch (static_cast<PppCode>(packet.code)) {
    case PppCode::kConfigureRequest:
    case PppCode::kConfigureAck:
    case PppCode::kConfigureNak:
    case PppCode::kConfigureReject:
      return ReceiveConfigure(packet);
    case PppCode::kTerminateRequest:
      return ReceiveTerminateRequest(packet);
    case PppCode::kTerminateAck:
      return ReceiveTerminateAck();
    default:
      return ReceiveOtherCode(packet);
  }
}

void Negotiation::ReceiveConfigure(const PppPacket& packet) {
  const auto options = ParseOptions(packet.data);
  if (!options || state_ == State::kStopping) return;
  const auto code = static_cast<PppCode>(packet.code);
  if (code == PppCode::kConfigureRequest) return ReceiveRequest(packet, *options);
  if (packet.identifier != request_identifier_) return;
  if (code == PppCode::kConfigureAck) {
    refusals_ = 0;
    return ReceiveAck();
  }

  // A peer that refuses every request we can make would keep us asking for ever.
  if (++refusals_ >= kMostRefusals) return GiveUp();
  if (code == PppCode::kConfigureNak) {
    TakeNak(packet, *options);
  } else if (!TakeReject(*options)) {
    return GiveUp();
  }
  Renegotiate();
}

void Negotiation::ReceiveRequest(const PppPacket& packet, const PppOptions& options) {
  if (opened()) Renegotiate();
  const Objections objections = CheckRequest(options);
  const bool acceptable = objections.naks.size() == 0 && objections.rejects.size() == 0;
  if (acceptable) {
    Discard(Reply(packet, PppCode::kConfigureAck, packet.data));
  } else if (objections.naks.size() != 0) {
    Discard(Reply(packet, PppCode::kConfigureNak, objections.naks.bytes()));
  } else {
    Discard(Reply(packet, PppCode::kConfigureReject, objections.rejects.bytes()));
  }

  if (state_ != State::kAckReceived) {
    state_ = acceptable ? State::kAckSent : State::kRequestSent;
  } else if (acceptable) {
    state_ = State::kOpened;
  }
}

void Negotiation::ReceiveAck() {
  if (state_ == State::kRequestSent) {
    state_ = State::kAckReceived;
  } else if (state_ == State::kAckSent) {
    state_ = State::kOpened;
  } else {
    Renegotiate();
  }
}

void Negotiation::ReceiveTerminateRequest(const PppPacket& packet) {
  Discard(Reply(packet, PppCode::kTerminateAck, packet.data));
  if (opened()) {
    state_ = State::kStopping;
    timer_.Start();
  } else {
    state_ = state_ == State::kStopping ? State::kStopped : State::kRequestSent;
  }
}

void Negotiation::ReceiveTerminateAck() {
  if (state_ == State::kStopping) {
    state_ = State::kStopped;
  } else if (state_ == State::kAckReceived) {
    state_ = State::kRequestSent;
  } else if (opened()) {
    Renegotiate();
  }
}

void Negotiation::ReceiveOtherCode(const PppPacket& packet) {
  Discard(Reply(packet, PppCode::kCodeReject, packet.whole));
}

}  // namespace update
