// A simulated network controller with the firmware's DHCP, UDP, TCP and managed-network services. What lies beyond the
// cable is whatever the test puts into the three functions. A card must go before the Firmware does.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/bytes.h"
#include "platform/uefi/network_address.h"
#include "platform/uefi/types.h"
#include "tests/sim/clock.h"

namespace sim {

class NetworkCard {
 public:
  static constexpr uefi::EthernetAddress kAddress = {0x52, 0x54, 0, 0, 0, 1};

  struct Lease {
    uefi::Ipv4Address address, subnet_mask, router;
  };

  // Without `then_close`, a reply that is cut short leaves the client waiting.
  struct Reply {
    std::string text;
    bool then_close = false;
  };

  NetworkCard();
  ~NetworkCard();

  // The server drops its idle connections.
  void CloseConnections();
  // A frame arrives from the wire.
  void Deliver(ByteSpan frame);

  uefi::Handle handle() const { return handle_; }
  size_t children() const { return children_.size(); }

  std::optional<Lease> lease;
  std::function<std::optional<Bytes>(uefi::Ipv4Address server, ByteSpan query)> name_server;
  std::function<Reply(const std::string& request)> web_server;
  std::function<void(ByteSpan frame)> on_frame;

  size_t segment_size = 1460;
  Duration segment_interval{};              // The least time from one segment of the web server's to the next.
  std::vector<uefi::Ipv4Address> gateways;  // Of every route added.
  std::vector<uefi::Ipv4Address> connections;

 private:
  class Child;
  class Dhcp;
  class Udp;
  class Tcp;
  class Ip;
  class Mnp;
  class Binding;

  template <typename Instance>
  void AddBinding();

  uefi::Handle handle_ = nullptr;
  std::vector<std::unique_ptr<Binding>> bindings_;
  std::map<uefi::Handle, std::unique_ptr<Child>> children_;
};

}  // namespace sim
