// Gathers one HTTP response from the pieces in which it arrives. Only status 200 with a "Content-Length" is understood.
#pragma once

#include <string>

#include "platform/base/bytes.h"

namespace update {

class HttpResponse {
 public:
  // Twice the largest flash part, so that no archive of an image is refused.
  static constexpr size_t kLargestBody = size_t{64} << 20;

  // Status::kFailure as soon as the response is known to be of no use.
  Status Feed(ByteSpan piece);

  bool started() const { return !headers_.empty(); }
  bool complete() const { return content_length_ != 0 && body_.size() == content_length_; }

  // 0 until the headers are complete.
  size_t content_length() const { return content_length_; }
  size_t received() const { return body_.size(); }
  Bytes TakeBody() { return std::move(body_); }

 private:
  // Takes from the front of `piece` what belongs to the headers.
  Status FeedHeaders(ByteSpan& piece);

  std::string headers_;
  size_t content_length_ = 0;
  Bytes body_;
};

}  // namespace update
