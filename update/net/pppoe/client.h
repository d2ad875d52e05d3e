// The PPPoE client as a state machine over frames and clock ticks: it finds an access concentrator, obtains a session
// and runs PPP in it. It knows nothing of the firmware, and never waits.
#pragma once

#include <functional>
#include <optional>

#include "platform/uefi/pppoe_session.h"
#include "update/net/pppoe/frame.h"
#include "update/net/pppoe/ppp_link.h"

namespace update {

class PppoeClient {
 public:
  enum class State { kIdle, kPadiSent, kPadrSent, kSession, kEndedByPeer };

  using FrameSender = std::function<Status(Bytes)>;

  PppoeClient(const EthernetAddress& own_address, const PppoeConfig& account, FrameSender send);
  PppoeClient(const PppoeClient&) = delete;
  PppoeClient& operator=(const PppoeClient&) = delete;

  void StartDiscovery();
  // Ends the session, telling the concentrator if there is one.
  void PPPOETerminate();

  // Frames that are malformed, misaddressed or unexpected change nothing.
  void Receive_PPPOE_Frame(ByteSpan bytes);
  // Called every half second.
  void PppoeTimerTick();

  State state() const { return state_; }
  // Only in State::kSession.
  PppLink& link() { return *link_; }
  uefi::PppoeSessionRecord SessionRecord() const;

 private:
  Status ReceiveDiscovery(const PppoeFrame& frame);
  Status ExaminePado(const PppoeFrame& frame, const DiscoveryTags& tags);
  Status ExaminePads(const PppoeFrame& frame, const DiscoveryTags& tags);
  Status ExaminePadt(const PppoeFrame& frame);
  Status ReceiveSession(const PppoeFrame& frame);

  // A PADI or a PADR, by the state.
  Status SendDiscoveryStep();
  Status PPPOE_Send_Frame(EtherType type, PppoeCode code, ByteSpan payload);

  const EthernetAddress own_address_;
  const PppoeConfig account_;
  FrameSender send_;

  State state_ = State::kIdle;
  int resends_ = 0;
  uint32_t host_uniq_ = 0;
  EthernetAddress concentrator_ = uefi::kBroadcastAddress;
  Bytes cookie_;
  uint16_t session_id_ = 0;
  std::optional<PppLink> link_;
};

}  // namespace update
