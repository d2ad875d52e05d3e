// A TCP connection to the update server. Every wait ends; one that runs out also ends the connection.
#pragma once

#include <array>
#include <functional>

#include "platform/base/bytes.h"
#include "platform/uefi/tcp4.h"
#include "update/net/addresses.h"
#include "update/net/completion.h"
#include "update/net/service_child.h"

namespace update {

class Tcp4pack {
 public:
  Tcp4pack(Ipv4Address station, Ipv4Address subnet_mask) : station_(station), subnet_mask_(subnet_mask) {}

  // Drops any earlier connection.
  Status OpenTcp4Child(uefi::Handle controller, uefi::Handle agent);
  Status ConfigureTcp4Instance(Ipv4Address server);
  Status HttpAddRoutes(const RouteTable& routes);
  Status Connect();

  Status HttpTransmit(ByteSpan request);
  // The next bytes from the server, valid until the next call. `while_waiting` runs between polls.
  Result<ByteSpan> Receive(const std::function<void()>& while_waiting);

  // Says goodbye to the server before it lets go of the instance.
  Status Close();
  Status CloseTcp4Child() { return tcp_.Close(); }

 private:
  static constexpr size_t kSegmentSize = 4096;

  Status Await(const uefi::CompletionToken& token, const std::function<void()>& while_waiting = {});

  Ipv4Address station_;
  Ipv4Address subnet_mask_;
  std::array<std::byte, kSegmentSize> segment_;
  Completion completion_;                 // One request is pending at a time.
  ServiceChild<uefi::Tcp4Protocol> tcp_;  // Last, so that it goes before the event that it may signal.
};

}  // namespace update
