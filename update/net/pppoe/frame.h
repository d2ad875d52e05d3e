// PPPoE frames and the tags of the discovery stage (RFC 2516).
#pragma once

#include <optional>

#include "platform/base/byte_writer.h"
#include "platform/uefi/pppoe_frame.h"

namespace update {

using uefi::EthernetAddress;
using uefi::EtherType;
using uefi::PppoeCode;

struct PppoeFrame {
  EthernetAddress destination;
  EthernetAddress source;
  EtherType ether_type;
  PppoeCode code;
  uint16_t session_id;
  ByteSpan payload;

  static Result<PppoeFrame> Parse(ByteSpan bytes);
  Bytes Serialize() const;
};

enum class TagType : uint16_t {
  kEndOfList = 0x0000,
  kServiceName = 0x0101,
  kAcName = 0x0102,
  kHostUniq = 0x0103,
  kAcCookie = 0x0104,
  kServiceNameError = 0x0201,
  kAcSystemError = 0x0202,
  kGenericError = 0x0203,
};

// Of a tag that comes more than once, the last counts.
struct DiscoveryTags {
  std::vector<ByteSpan> service_names;
  std::optional<ByteSpan> ac_name;
  std::optional<ByteSpan> ac_cookie;
  std::optional<uint32_t> host_uniq;
  const char* error = nullptr;  // The name of an error tag.

  static Result<DiscoveryTags> Parse(ByteSpan payload);
};

// Status::kAborted when the payload would no longer fit a frame.
Status AppendTag(ByteWriter& payload, TagType type, ByteSpan value);

}  // namespace update
