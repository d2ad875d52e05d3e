#include "update/net/pppoe/ipcp.h"

#include "update/net/logging.h"

namespace update {
namespace {

enum Option : uint8_t { kIpAddress = 3, kPrimaryDns = 129, kSecondaryDns = 131 };

Ipv4Address AddressIn(const PppOption& option) { return *ReadAt<Ipv4Address>(option.value, 0); }

}  // namespace

Ipcp::Ipcp(PppOutput& output)
    : Negotiation(output, PppProtocol::kIpcp), settings_{{{kIpAddress}, {kPrimaryDns}, {kSecondaryDns}}} {}

Ipcp::Setting* Ipcp::SettingOf(const PppOption& option) {
  for (Setting& setting : settings_) {
    if (setting.option == option.type && option.value.size() == sizeof(Ipv4Address)) return &setting;
  }
  return nullptr;
}

Bytes Ipcp::OwnOptions() const {
  ByteWriter options;
  for (const Setting& setting : settings_) {
    if (setting.wanted) AppendOption(options, {setting.option, BytesOf(setting.value)});
  }
  return options.Finish();
}

Negotiation::Objections Ipcp::CheckRequest(const PppOptions& options) {
  Objections objections;
  for (const PppOption& option : options) {
    Setting* setting = SettingOf(option);
    if (setting != nullptr && option.type == kIpAddress) {
      // That is the peer's own address; ours comes in its Nak.
      LogAddress("PPPoE NCP_IP_ADDRESS IP = ", AddressIn(option));
    } else if (setting != nullptr && AddressIn(option) != kNoAddress) {
      setting->value = AddressIn(option);
    } else {
      AppendOption(objections.rejects, option);
    }
  }
  return objections;
}

void Ipcp::TakeNak(const PppPacket& packet, const PppOptions& options) {
  ByteWriter unknown;
  for (const PppOption& option : options) {
    if (Setting* setting = SettingOf(option)) {
      setting->value = AddressIn(option);
    } else {
      AppendOption(unknown, option);
    }
  }
  if (unknown.size() != 0) Discard(Reply(packet, PppCode::kConfigureReject, unknown.bytes()));
}

bool Ipcp::TakeReject(const PppOptions& options) {
  for (const PppOption& option : options) {
    if (option.type == kIpAddress) return false;
    if (Setting* setting = SettingOf(option)) setting->wanted = false;
  }
  return true;
}

}  // namespace update
