// The addresses and routes that the network clients work with.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/result.h"
#include "platform/base/text.h"
#include "platform/uefi/network_address.h"

namespace update {

using uefi::Ipv4Address;

inline constexpr Ipv4Address kNoAddress = {};

struct Route {
  Ipv4Address subnet, mask, gateway;
};

struct RouteTable {
  Ipv4Address station_address;
  Ipv4Address subnet_mask;
  std::vector<Route> routes;
};

// What one step of connecting leaves for the next. They go with the connection.
struct NetworkAddresses {
  Ipv4Address station_address;
  Ipv4Address dns_server_address;
  Ipv4Address remote_ip;  // The update server, once its name is resolved.
};
NetworkAddresses& CurrentAddresses();

// Four decimal parts with dots between them; white space may stand before and after.
std::optional<Ipv4Address> ParseIPv4Text(TextView text);

// Gives a UDP or TCP instance every route that has a gateway.
template <typename Protocol>
Status AddRoutes(Protocol* instance, const RouteTable& table) {
  for (const Route& route : table.routes) {
    if (route.gateway != kNoAddress) TRY(instance->Routes(instance, false, &route.subnet, &route.mask, &route.gateway));
  }
  return Status::kSuccess;
}

}  // namespace update
