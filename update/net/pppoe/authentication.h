// Proves the account to the peer, with PAP (RFC 1334) or CHAP and MD5 (RFC 1994). We never ask the peer to do the same.
#pragma once

#include <optional>

#include "update/net/pppoe/config.h"
#include "update/net/pppoe/ppp_packet.h"

namespace update {

class Authentication {
 public:
  enum class State { kIdle, kPending, kAccepted, kRefused };

  Authentication(PppOutput& output, const PppoeConfig& account) : output_(output), account_(account) {}

  State state() const { return state_; }

  // With no protocol there is nothing to prove.
  void Start(std::optional<PppProtocol> protocol);
  void Stop() { state_ = State::kIdle; }

  void Receive(PppProtocol protocol, const PppPacket& packet);
  // Called every half second.
  void Tick();

 private:
  void PapSendAuthenticate();
  void ChapSendResponse(const PppPacket& challenge);

  PppOutput& output_;
  const PppoeConfig account_;
  State state_ = State::kIdle;
  std::optional<PppProtocol> protocol_;
  std::optional<uint8_t> awaited_identifier_;
  RestartTimer timer_;
};

}  // namespace update
