// One PPP session: LCP opens the link, the account is proved, and IPCP yields the addresses.
#pragma once

#include <functional>

#include "update/net/pppoe/authentication.h"
#include "update/net/pppoe/ipcp.h"
#include "update/net/pppoe/lcp.h"

namespace update {

class PppLink final : private PppOutput {
 public:
  // Gets a protocol number and its packet.
  using PayloadSender = std::function<Status(ByteSpan)>;

  PppLink(const PppoeConfig& account, PayloadSender send);

  void Start();
  void PppInputDispatch(ByteSpan payload);
  // Called every half second.
  void Tick();

  bool up() const { return lcp_.opened() && ipcp_.opened(); }
  // The protocol that has failed for good.
  std::optional<PppProtocol> failure() const;

  const Ipcp& ipcp() const { return ipcp_; }

 private:
  Status Send(PppProtocol protocol, uint8_t code, uint8_t identifier, ByteSpan data) override;
  uint8_t NewIdentifier() override { return ++identifier_; }

  // Starts each phase once the one before it is through.
  void Advance();

  PayloadSender send_;
  uint8_t identifier_ = 0;
  bool ipcp_started_ = false;
  Lcp lcp_;
  Authentication authentication_;
  Ipcp ipcp_;
};

}  // namespace update
