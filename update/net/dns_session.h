// Turns the update server's name into its address, with one query to one name server.
#pragma once

#include <string_view>

#include "update/net/udp4_pack.h"

namespace update {

class DnsSession {
 public:
  // Takes the station's and the name server's address from CurrentAddresses().
  DnsSession(uefi::Handle agent, Ipv4Address subnet_mask);

  // A point-to-point link has no `routes`.
  Status Connect(uefi::Handle controller, const RouteTable* routes);

  // Leaves the address in CurrentAddresses(). Status::kTimeout when the server is silent, which ends the session.
  Status GetIPbyName(std::string_view host);

 private:
  uefi::Handle agent_;
  Udp4pack udp_;
};

}  // namespace update
