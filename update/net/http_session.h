// The HTTP/1.1 client: one connection to the update server, which serves the index and then the download.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "update/net/http_response.h"
#include "update/net/tcp4_pack.h"
#include "update/net/update_index.h"

namespace update {

// Both are 0 outside a transfer.
struct DownloadProgress {
  uint64_t total = 0;
  uint64_t received = 0;
};

class HttpSession {
 public:
  HttpSession(uefi::Handle agent, Ipv4Address station, Ipv4Address subnet_mask)
      : agent_(agent), tcp_(station, subnet_mask) {}

  // Connects to the address that the DNS client found. A point-to-point link has no `routes`.
  Status Connect(uefi::Handle controller, const RouteTable* routes);
  Status Disconnect() { return tcp_.Close(); }

  // The body of the file. Status::kConnectionFin when the server closes in the middle of it.
  Result<Bytes> Get(std::string_view host, std::string_view path);

  // Fetches the index; Status::kNotFound when it has no usable entry.
  Status FetchIndex(std::string_view host, std::string_view path);
  const std::vector<UpdateIndexEntry>& index() const { return index_; }

  const DownloadProgress& progress() const { return progress_; }
  // Under which the last download is to be copied to USB; empty when it is not to be.
  Text& out_file_name() { return out_file_name_; }
  const Text& out_file_name() const { return out_file_name_; }
  // Runs again and again while a response arrives, so that the owner can keep the screen alive.
  void SetProgressObserver(std::function<void()> observer) { observer_ = std::move(observer); }

 private:
  Status Reconnect();
  Status Exchange(std::string_view host, std::string_view path, HttpResponse& response);
  Status HTTP_GET(std::string_view host, std::string_view path);
  Status HTTP_RecieveFile(HttpResponse& response);

  uefi::Handle agent_;
  uefi::Handle controller_ = nullptr;
  std::optional<RouteTable> routes_;
  Tcp4pack tcp_;
  std::vector<UpdateIndexEntry> index_;
  DownloadProgress progress_;
  Text out_file_name_;
  std::function<void()> observer_;
};

}  // namespace update
