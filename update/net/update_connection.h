// The way to the update server: the link, the name lookup and the HTTP connection, brought up in that order, and the
// two requests that the update page makes over it. It shows nothing itself.
#pragma once

#include <functional>
#include <string>
#include <variant>

#include "update/net/net_protocols.h"

namespace update {

struct DhcpLink {};

struct FixedAddresses {
  Ipv4Address station, subnet_mask, gateway, dns_server;
};

// By cable and DHCP, by PPPoE with that account, or with addresses that the user typed.
using ConnectionType = std::variant<DhcpLink, PppoeConfig, FixedAddresses>;

class UpdateConnection {
 public:
  // Chooses the server by the variable "FTMActiveFlag".
  explicit UpdateConnection(const NetProtocolRecords& net);
  UpdateConnection(const UpdateConnection&) = delete;
  UpdateConnection& operator=(const UpdateConnection&) = delete;
  ~UpdateConnection() { Disconnect(); }

  // Tries the first network controller and, in a machine that has two, the second. A failure leaves the link down.
  // What the connection holds is the state of one transfer, so there is one connection at a time.
  Status ConnectNetwork(const ConnectionType& type);
  // Ends the transfer.
  void Disconnect();
  bool connected() const;

  // The newest firmware that the server lists for this board.
  Result<UpdateIndexEntry> FetchNewest();

  // The unpacked file. `on_progress` runs often while it arrives.
  Result<Bytes> Download(const UpdateIndexEntry& entry, std::function<void()> on_progress);
  // Every USB volume gets a copy of the file just downloaded, once it has been checked: the name and the bytes come
  // from the network.
  void CopyDownloadToUsb(ByteSpan file);
  // From 0 to 100; nothing outside a transfer.
  std::optional<unsigned> Percentage() const;

 private:
  // What a link of any kind gives the clients above it.
  struct Link {
    size_t controller_index;
    RouteTable addresses;
    bool point_to_point;
    Ipv4Address dns_server;

    const RouteTable* routes() const { return point_to_point ? nullptr : &addresses; }
  };

  Status Connect(const DhcpLink&);
  Status Connect(const PppoeConfig& account);
  Status Connect(const FixedAddresses& addresses);

  Status ReachServer(const Link& link);
  Status ResolveServer(const Link& link);
  Status ConnectHttp(const Link& link);

  const NetProtocolRecords net_;
  const bool private_server_;
  const std::string host_;
};

}  // namespace update
