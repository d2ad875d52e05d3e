// The Link Control Protocol (RFC 1661): opens the link and learns how the peer wants us to authenticate.
#pragma once

#include <optional>

#include "update/net/pppoe/negotiation.h"

namespace update {

class Lcp final : public Negotiation {
 public:
  explicit Lcp(PppOutput& output);

  // PAP, CHAP or nothing, from the peer's last request.
  std::optional<PppProtocol> authentication() const { return authentication_; }
  uint16_t peer_mru() const { return peer_mru_; }

  // Tells the peer that we do not speak a protocol; `payload` begins with its number.
  void RejectProtocol(ByteSpan payload);

 private:
  Bytes OwnOptions() const override;
  Objections CheckRequest(const PppOptions& options) override;
  void TakeNak(const PppPacket& packet, const PppOptions& options) override;
  bool TakeReject(const PppOptions& options) override;
  void ReceiveOtherCode(const PppPacket& packet) override;

  void CheckAuthentication(ByteSpan value, Objections& objections);
  // Our own magic number coming back means that the link is looped; the Nak proposes another.
  void NakIfLooped(const PppOption& magic, ByteWriter& naks) const;
  void ReplyToEcho(const PppPacket& request);

  bool ask_for_mru_ = true;
  uint16_t own_mru_ = uefi::kPppoeMru;
  uint32_t magic_;  // 0 once the peer has rejected the option.
  uint16_t peer_mru_ = uefi::kPppoeMru;
  std::optional<PppProtocol> authentication_;
};

}  // namespace update
