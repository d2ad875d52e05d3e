#include "update/net/addresses.h"

#include <algorithm>

#include "platform/base/lifetime.h"
#include "platform/base/number_text.h"

namespace update {
namespace {

constexpr TextView kWhiteSpace = u" \t\r\n";

}  // namespace

NetworkAddresses& CurrentAddresses() { return StateOf<Lifetime::kTransfer, NetworkAddresses>(); }

std::optional<Ipv4Address> ParseIPv4Text(TextView text) {
  text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
  Ipv4Address address;
  for (size_t part = 0; part < address.size(); ++part) {
    if (part != 0) {
      if (!text.starts_with(u'.')) return std::nullopt;
      text.remove_prefix(1);
    }
    if (text.empty() || !IsAsciiDigit(text.front())) return std::nullopt;
    const int32_t value = EngineStrToInt(text);
    if (value > UINT8_MAX) return std::nullopt;
    address[part] = static_cast<uint8_t>(value);
  }
  if (!text.empty() && kWhiteSpace.find(text.front()) == TextView::npos) return std::nullopt;
  return address;
}

}  // namespace update
