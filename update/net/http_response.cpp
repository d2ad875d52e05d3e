#include "update/net/http_response.h"

#include "platform/base/log.h"
#include "update/net/ascii_fields.h"

namespace update {
namespace {

constexpr size_t kLongestHeaders = size_t{16} << 10;
constexpr std::string_view kEndOfHeaders = "\r\n\r\n";
constexpr uint64_t kOk = 200;

uint64_t StatusCode(std::string_view status_line) {
  if (!TakeUntil(status_line, ' ').starts_with("HTTP/")) return 0;
  return LeadingDecimal(status_line).value_or(0);
}

uint64_t ContentLength(std::string_view headers) {
  while (!headers.empty()) {
    std::string_view line = TakeLine(headers);
    if (EqualIgnoringCase(TakeUntil(line, ':'), "Content-Length")) return LeadingDecimal(line).value_or(0);
  }
  return 0;
}

}  // namespace

Status HttpResponse::Feed(ByteSpan piece) {
  if (content_length_ == 0) TRY(FeedHeaders(piece));
  piece = piece.first(std::min(piece.size(), content_length_ - body_.size()));
  body_.insert(body_.end(), piece.begin(), piece.end());
  return Status::kSuccess;
}

Status HttpResponse::FeedHeaders(ByteSpan& piece) {
  const size_t earlier = headers_.size();
  headers_ += AsciiView(piece);
  const size_t end = headers_.find(kEndOfHeaders, earlier - std::min(earlier, kEndOfHeaders.size()));
  if (end == std::string::npos) return headers_.size() > kLongestHeaders ? Status::kFailure : Status::kSuccess;
  headers_.resize(end + kEndOfHeaders.size());
  piece = piece.subspan(headers_.size() - earlier);

  std::string_view headers = headers_;
  if (const uint64_t code = StatusCode(TakeLine(headers)); code != kOk) {
    Log("HTTP status %ld", code);
    return Status::kFailure;
  }
  const uint64_t length = ContentLength(headers);
  Log("MediaDataSize = %ld", length);
  if (length == 0 || length > kLargestBody || !CanAllocate(length)) return Status::kFailure;
  content_length_ = length;
  body_.reserve(length);
  return Status::kSuccess;
}

}  // namespace update
