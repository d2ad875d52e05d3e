#include "update/net/http_session.h"

#include <string>
#include <utility>

#include "update/net/logging.h"

namespace update {
namespace {

constexpr size_t kLongestRequest = 1023;

// Each wait for the server ends, but one that trickles its bytes, each within that wait, would hold the machine for as
// long as it liked. So a transfer keeps a pace: after the first stretch, in which a slow server may get going, every
// stretch brings at least its share of the body, and a transfer lasts at most a stretch more than its size at 8 KiB a
// second takes.
constexpr uefi::Duration kStretch = uefi::Seconds(30);
constexpr uint64_t kLeastBytesPerStretch = uint64_t{240} << 10;

// The answers of a connection that the server has dropped, or that an earlier failure has ended.
bool MeansClosed(Status status) {
  return status == Status::kConnectionFin || status == Status::kConnectionReset || status == Status::kAccessDenied ||
         status == Status::kNotStarted || status == Status::kAborted;
}

}  // namespace

Status HttpSession::Connect(uefi::Handle controller, const RouteTable* routes) {
  if (controller == nullptr) return Status::kAborted;
  controller_ = controller;
  routes_ = routes != nullptr ? std::optional(*routes) : std::nullopt;
  return Reconnect();
}

Status HttpSession::Reconnect() {
  TRY(LogFailure(tcp_.OpenTcp4Child(controller_, agent_), "Open Tcp4 Protocol Fail"));
  TRY(LogFailure(tcp_.ConfigureTcp4Instance(CurrentAddresses().remote_ip), "Configure Instance Fail"));
  if (routes_) TRY(LogFailure(tcp_.HttpAddRoutes(*routes_), "HTTP add route table fail"));
  Log("TCP Connect");
  TRY(tcp_.Connect());
  Log("HTTP Start");
  return Status::kSuccess;
}

Result<Bytes> HttpSession::Get(std::string_view host, std::string_view path) {
  HttpResponse response;
  Status status = Exchange(host, path, response);
  // Servers drop an idle connection, and the user may have taken long to answer.
  if (MeansClosed(status) && !response.started()) {
    status = Reconnect();
    if (IsOk(status)) status = Exchange(host, path, response);
  }
  if (IsOk(status)) return response.TakeBody();

  // What is left of this response must not be taken for the start of the next.
  Discard(tcp_.CloseTcp4Child());
  return status == Status::kConnectionFin ? status : Status::kFailure;
}

Status HttpSession::FetchIndex(std::string_view host, std::string_view path) {
  index_.clear();
  index_ = AnalyzeIdx(AsciiView(TRY(LogFailure(Get(host, path), "HTTP_GET cmd fail"))));
  if (index_.empty()) return Status::kNotFound;
  const UpdateIndexEntry& newest = index_.front();
  Log("Final (HTTPptr->IdexDataptr)->Version = %04ld", newest.version);
  Log("Final (HTTPptr->IdexDataptr)->ROMPath = %s", newest.rom_path);
  Log("Final (HTTPptr->IdexDataptr)->Name = %s", newest.name);
  return Status::kSuccess;
}

Status HttpSession::Exchange(std::string_view host, std::string_view path, HttpResponse& response) {
  TRY(LogFailure(HTTP_GET(host, path), "GET Fail"));
  const Status status = HTTP_RecieveFile(response);
  Log("ReceiveFile fin, Status = %r", status);
  progress_ = {};
  return status;
}

Status HttpSession::HTTP_GET(std::string_view host, std::string_view path) {
  const std::string request = "GET " + std::string(path) +
                              " HTTP/1.1\r\n"
                              "Accept: */*\r\n"
                              "Accept-Encoding: identity\r\n"
                              "Host: " +
                              std::string(host) +
                              "\r\n"
                              "Connection: Keep-Alive\r\n"
                              "\r\n";
  if (request.size() > kLongestRequest) return Status::kBadBufferSize;
  return tcp_.HttpTransmit(AsciiBytes(request));
}

Status HttpSession::HTTP_RecieveFile(HttpResponse& response) {
  const uefi::Event stretch = TRY(uefi::Event::Timer(uefi::TimerDelay::kPeriodic, kStretch));
  bool in_grace = true;
  uint64_t received_before = 0;
  while (!response.complete()) {
    const ByteSpan piece = TRY(LogFailure(tcp_.Receive(observer_), "HTTP Receive Fail: %r"));
    if (piece.empty()) return Status::kConnectionFin;
    TRY(response.Feed(piece));
    progress_ = {response.content_length(), response.received()};
    if (observer_) observer_();
    if (!stretch.Check() || response.complete()) continue;
    if (!std::exchange(in_grace, false) && response.received() - received_before < kLeastBytesPerStretch) {
      Log("HTTP Receive too slow: %ld bytes in the last stretch", response.received() - received_before);
      return Status::kTimeout;
    }
    received_before = response.received();
  }
  return Status::kSuccess;
}

}  // namespace update
