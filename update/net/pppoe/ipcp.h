// The IP Control Protocol (RFC 1332 and RFC 1877): obtains the machine's address and its name servers.
#pragma once

#include <array>

#include "update/net/addresses.h"
#include "update/net/pppoe/negotiation.h"

namespace update {

class Ipcp final : public Negotiation {
 public:
  explicit Ipcp(PppOutput& output);

  Ipv4Address own_address() const { return settings_[kOwnAddressSetting].value; }
  // kNoAddress when the peer names none.
  Ipv4Address primary_dns() const { return settings_[kPrimaryDnsSetting].value; }

 private:
  // In the order in which our request carries them.
  enum SettingIndex : size_t { kOwnAddressSetting, kPrimaryDnsSetting, kSecondaryDnsSetting, kSettings };

  struct Setting {
    uint8_t option;
    bool wanted = true;
    Ipv4Address value = kNoAddress;
  };

  Bytes OwnOptions() const override;
  Objections CheckRequest(const PppOptions& options) override;
  void TakeNak(const PppPacket& packet, const PppOptions& options) override;
  bool TakeReject(const PppOptions& options) override;

  // Null for an option that we do not know, or whose value is no address.
  Setting* SettingOf(const PppOption& option);

  std::array<Setting, kSettings> settings_;
};

}  // namespace update
