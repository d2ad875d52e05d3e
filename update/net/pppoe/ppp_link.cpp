#include "update/net/pppoe/ppp_link.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/log.h"

namespace update {
namespace {

// With protocol-field compression, IP's number shrinks to this one byte.
constexpr uint8_t kCompressedIp = 0x21;

bool IsControlProtocol(PppProtocol protocol) {
  return protocol == PppProtocol::kLcp || protocol == PppProtocol::kIpcp || protocol == PppProtocol::kPap ||
         protocol == PppProtocol::kChap;
}

}  // namespace

PppLink::PppLink(const PppoeConfig& account, PayloadSender send)
    : send_(std::move(send)), lcp_(*this), authentication_(*this, account), ipcp_(*this) {
  lcp_.Listen();
}

void PppLink::Start() {
  Log("!!PPP LCP Configure Request!!");
  lcp_.SendConfigureRequest();
}

void PppLink::PppInputDispatch(ByteSpan payload) {
  ByteReader in(payload);
  const auto number = in.ReadBigEndian<uint16_t>();
  if (!number || *number >> 8 == kCompressedIp) return;
  const auto protocol = static_cast<PppProtocol>(*number);
  if (protocol == PppProtocol::kIp) return;
  if (!IsControlProtocol(protocol)) return lcp_.RejectProtocol(payload);

  const auto packet = PppPacket::Parse(in.Rest());
  if (!packet) return;
  if (protocol == PppProtocol::kLcp) {
    Log("LCPCurrentState = %x", lcp_.state());
    lcp_.Receive(*packet);
  } else if (protocol != PppProtocol::kIpcp) {
    authentication_.Receive(protocol, *packet);
  } else if (ipcp_started_) {
    Log("PPP NCP IP Interpret");
    ipcp_.Receive(*packet);
    if (ipcp_.opened()) Log("IPCP Current State = OPENED");
  }
  Advance();
}

void PppLink::Tick() {
  lcp_.Tick();
  authentication_.Tick();
  if (ipcp_started_) ipcp_.Tick();
}

void PppLink::Advance() {
  // A refusal stands, although the peer follows it by closing the link.
  if (authentication_.state() == Authentication::State::kRefused) return;
  if (!lcp_.opened()) {
    authentication_.Stop();
    ipcp_started_ = false;
    return;
  }
  if (authentication_.state() == Authentication::State::kIdle) authentication_.Start(lcp_.authentication());
  if (authentication_.state() == Authentication::State::kAccepted && !std::exchange(ipcp_started_, true)) {
    Log("IPCP CurrentState set to REQ_SENT");
    Log("!!PPP IPCP Configure Request!!");
    ipcp_.Listen();
    ipcp_.SendConfigureRequest();
  }
}

std::optional<PppProtocol> PppLink::failure() const {
  if (authentication_.state() == Authentication::State::kRefused)
    return lcp_.authentication().value_or(PppProtocol::kPap);
  if (lcp_.stopped()) return PppProtocol::kLcp;
  if (ipcp_.stopped()) return PppProtocol::kIpcp;
  return std::nullopt;
}

Status PppLink::Send(PppProtocol protocol, uint8_t code, uint8_t identifier, ByteSpan data) {
  data = data.first(std::min(data.size(), lcp_.peer_mru() - PppPacket::kHeaderSize));
  Bytes payload = ByteWriter()
                      .WriteBigEndian(static_cast<uint16_t>(protocol))
                      .Write(code)
                      .Write(identifier)
                      .WriteBigEndian(static_cast<uint16_t>(PppPacket::kHeaderSize + data.size()))
                      .Append(data)
                      .Finish();
  const Status status = send_(payload);
  Wipe(payload);
  return status;
}

}  // namespace update
