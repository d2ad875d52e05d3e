// DNS queries for an IPv4 address, and their answers (RFC 1035).
#pragma once

#include <string_view>

#include "platform/base/bytes.h"
#include "update/net/addresses.h"

namespace update {

// Status::kInvalidParameter for a name with an empty or overlong label, or one that makes the query too long.
Result<Bytes> BuildDnsQuery(uint16_t transaction_id, std::string_view host);

// The first address in the answer to that query; Status::kProtocolError for anything else.
Result<Ipv4Address> DnsCheckResponse(ByteSpan query, ByteSpan response);

}  // namespace update
