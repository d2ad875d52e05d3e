// Runs the PPPoE client on a network controller. Frames and ticks reach the client at the callback level, also while
// the download runs, so that the peer's echo requests are answered. The program itself carries no IP data: it publishes
// the session for the firmware's network driver.
#pragma once

#include <memory>

#include "platform/uefi/ip4.h"
#include "update/net/pppoe/client.h"
#include "update/net/pppoe/ethernet_port.h"

namespace update {

class PPPOEService {
 public:
  struct Lease {
    Ipv4Address local_address;
    Ipv4Address dns_server;  // kNoAddress when the peer names none.
  };

  static Result<std::unique_ptr<PPPOEService>> Create(uefi::Handle controller, uefi::Handle agent,
                                                      const PppoeConfig& account);
  ~PPPOEService() { Stop(); }

  // Status::kUnsupported when no concentrator gives us a session.
  Status Discovery();
  // Status::kInvalidParameter when the account is refused, Status::kUnsupported for any other failure of PPP.
  Result<Lease> Session();
  void Stop();

 private:
  PPPOEService() = default;

  // Calls `outcome` at the callback level until it gives anything but Status::kNotReady.
  template <typename Outcome>
  Status Await(Outcome outcome);
  Status SessionOutcome();
  Status PublishPppoeData();

  // Two ports, because the concentrator ends a session with a discovery frame.
  EthernetPort discovery_port_;
  EthernetPort session_port_;
  ServiceChild<uefi::Ip4Protocol> ip_;  // Keeps the IP driver attached to the card.
  std::optional<PppoeClient> client_;
  uefi::Event timer_;
  uefi::PppoeSessionRecord* published_ = nullptr;
};

}  // namespace update
