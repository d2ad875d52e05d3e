#include "update/net/pppoe/frame.h"

#include "platform/base/byte_reader.h"
#include "update/net/logging.h"

namespace update {
namespace {

constexpr size_t kLargestDiscoveryPayload = 1484;

struct TagHeader {
  BigEndian<uint16_t> type, length;
};

Status NoteTag(TagType type, ByteSpan value, DiscoveryTags& tags) {
  switch (type) {
    case TagType::kServiceName:
      tags.service_names.push_back(value);
      break;
    case TagType::kAcName:
      tags.ac_name = value;
      break;
    case TagType::kAcCookie:
      tags.ac_cookie = value;
      break;
    case TagType::kHostUniq:
      if (value.size() != sizeof(uint32_t)) return Refuse("Host-Uniq tag has wrong length: %x", value.size());
      tags.host_uniq = *ReadAt<uint32_t>(value, 0);
      break;
    case TagType::kServiceNameError:
      tags.error = "Service-Name-Error";
      break;
    case TagType::kAcSystemError:
      tags.error = "AC-System-Error";
      break;
    case TagType::kGenericError:
      tags.error = "Generic-Error";
      break;
    case TagType::kEndOfList:
      return Status::kProtocolError;
  }
  return Status::kSuccess;
}

}  // namespace

Result<PppoeFrame> PppoeFrame::Parse(ByteSpan bytes) {
  ByteReader in(bytes);
  const auto ethernet = in.Read<uefi::EthernetHeader>();
  const auto header = in.Read<uefi::PppoeHeader>();
  if (!ethernet || !header) return Refuse("Receive Discovery Packet Size Error");
  if (header->version_and_type != uefi::kPppoeVersionAndType)
    return Refuse("Wrong Type: 0x%x", header->version_and_type);
  const auto payload = in.Take(header->payload_length);
  if (!payload) return Refuse("Wrong Length: %d", uint16_t{header->payload_length});
  return PppoeFrame{ethernet->destination, ethernet->source,   ethernet->ether_type(),
                    header->code,          header->session_id, *payload};
}

Bytes PppoeFrame::Serialize() const {
  return ByteWriter()
      .Write(uefi::EthernetHeader{destination, source, static_cast<uint16_t>(ether_type)})
      .Write(uefi::PppoeHeader{uefi::kPppoeVersionAndType, code, session_id, static_cast<uint16_t>(payload.size())})
      .Append(payload)
      .Finish();
}

Result<DiscoveryTags> DiscoveryTags::Parse(ByteSpan payload) {
  DiscoveryTags tags;
  for (ByteReader in(payload); !in.empty();) {
    const auto header = TRY(in.Read<TagHeader>());
    const auto type = static_cast<TagType>(uint16_t{header.type});
    if (type == TagType::kEndOfList && header.length == 0) break;
    TRY(NoteTag(type, TRY(in.Take(header.length)), tags));
  }
  return tags;
}

Status AppendTag(ByteWriter& payload, TagType type, ByteSpan value) {
  if (payload.size() + sizeof(TagHeader) + value.size() > kLargestDiscoveryPayload) return Status::kAborted;
  payload.Write(TagHeader{static_cast<uint16_t>(type), static_cast<uint16_t>(value.size())}).Append(value);
  return Status::kSuccess;
}

}  // namespace update
