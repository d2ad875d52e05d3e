// A DHCP, DNS and HTTP server behind a simulated card, with the files that an update server publishes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/sim/network_card.h"

namespace support {

// An archive of one deflated entry.
std::string MakeZip(std::string_view name, ByteSpan content);

// The answer to a query, with an alias before the address.
Bytes MakeDnsAnswer(ByteSpan query, uefi::Ipv4Address address);

class UpdateServer {
 public:
  static constexpr uefi::Ipv4Address kAddress = {198, 51, 100, 7};
  static constexpr const char* kIndexPath = "/pub/VORN/mb/idx/DO4/private/ORLAN-K7-BOARD.idx";

  explicit UpdateServer(sim::NetworkCard& card);

  // Adds a version to the index, and its archive to the files.
  void Publish(int version, std::string archive);

  std::map<std::string, std::string> files;
  std::vector<std::string> requests;
  std::vector<uefi::Ipv4Address> resolvers_asked;
};

}  // namespace support
