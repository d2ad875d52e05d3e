// The account with which the PPPoE client dials in.
#pragma once

#include <array>
#include <string_view>

#include "platform/base/text.h"

namespace update {

// A user name or a password. Every copy wipes itself.
class Credential {
 public:
  static constexpr size_t kLongest = 40;

  // Keeps the low byte of each character; Status::kInvalidParameter when there are too many.
  static Result<Credential> FromText(TextView text) {
    if (text.size() > kLongest) return Status::kInvalidParameter;
    Credential credential;
    for (const char16_t c : text) credential.bytes_[credential.size_++] = static_cast<std::byte>(c);
    return credential;
  }

  Credential() = default;
  Credential(const Credential&) = default;
  Credential& operator=(const Credential&) = default;
  ~Credential() { Wipe(bytes_); }

  uint8_t size() const { return size_; }
  ByteSpan bytes() const { return ByteSpan(bytes_).first(size_); }

 private:
  std::array<std::byte, kLongest> bytes_ = {};
  uint8_t size_ = 0;
};

struct PppoeConfig {
  Credential login_name;
  Credential login_password;
};

}  // namespace update
