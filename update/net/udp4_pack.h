// A UDP instance that talks to one name server.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/udp4.h"
#include "update/net/addresses.h"
#include "update/net/completion.h"
#include "update/net/service_child.h"

namespace update {

class Udp4pack {
 public:
  Udp4pack(Ipv4Address station, Ipv4Address subnet_mask, Ipv4Address server);

  Status OpenUdp4Child(uefi::Handle controller, uefi::Handle agent);
  Status ConfigureUdp4Instance();
  Status DnsAddRoutes(const RouteTable& routes);
  // Learns which port the firmware chose for us.
  Status ReadStationPort();

  // Each waits ten seconds at most.
  Status DNSTransmit(ByteSpan datagram);
  Result<Bytes> UDPReceive();

 private:
  Status Await(const Completion& completion, uefi::Udp4Token& token);

  Ipv4Address subnet_mask_;
  uefi::Udp4SessionData endpoints_;
  Completion transmitted_;
  Completion received_;
  ServiceChild<uefi::Udp4Protocol> udp_;  // Last, so that it goes before the events that it may signal.
};

}  // namespace update
