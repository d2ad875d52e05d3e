#include "board/pppoe/encapsulation.h"

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace board {
namespace {

using uefi::EtherType;

struct ArpPacket {
  static constexpr uint16_t kRequest = 1;
  static constexpr uint16_t kReply = 2;

  std::array<std::byte, 6> address_kinds;
  BigEndian<uint16_t> operation;
  uefi::EthernetAddress sender_hardware;
  uefi::Ipv4Address sender;
  uefi::EthernetAddress target_hardware;
  uefi::Ipv4Address target;
};

struct Ipv4Header {
  static constexpr uint8_t kTcp = 6;
  static constexpr uint16_t kFragmentOffsetMask = 0x1FFF;

  uint8_t version_and_words;
  uint8_t type_of_service;
  BigEndian<uint16_t> length, id, fragment;
  uint8_t time_to_live, protocol;
  BigEndian<uint16_t> checksum;
  uefi::Ipv4Address source, destination;

  size_t size() const { return (version_and_words & 0x0F) * sizeof(uint32_t); }
};

struct TcpHeader {
  static constexpr uint8_t kSynchronize = 0x02;

  std::array<std::byte, 12> ports_and_numbers;
  uint8_t words;  // In the high nibble.
  uint8_t flags;
  BigEndian<uint16_t> window, checksum, urgent;

  size_t size() const { return (words >> 4) * sizeof(uint32_t); }
};

enum TcpOption : uint8_t { kEndOfOptions = 0, kNoOperation = 1, kSegmentSize = 2 };

constexpr uint16_t kLargestSegment = uefi::kPppoeMru - sizeof(Ipv4Header) - sizeof(TcpHeader);

// Where the value of the segment-size option lies in a TCP header.
Result<size_t> FindSegmentSize(ByteSpan header) {
  ByteReader in(header);
  TRY(in.Skip(sizeof(TcpHeader)));
  while (const auto option = TRY(in.Read<uint8_t>())) {
    if (option == kNoOperation) continue;
    const size_t value_size = TRY(in.Read<uint8_t>()) - size_t{2};
    if (option == kSegmentSize && value_size == sizeof(uint16_t)) return in.position();
    TRY(in.Skip(value_size));
  }
  return Status::kNotFound;
}

// The checksum after one 16-bit field has changed (RFC 1624).
uint16_t AdjustChecksum(uint16_t checksum, size_t field_offset, uint16_t before, uint16_t after) {
  const auto as_summed = [&](uint16_t value) { return field_offset % 2 == 0 ? value : __builtin_bswap16(value); };
  uint32_t sum = static_cast<uint16_t>(~checksum) + static_cast<uint16_t>(~as_summed(before)) + as_summed(after);
  while (sum > UINT16_MAX) sum = (sum & UINT16_MAX) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

// The TCP driver sizes its segments for Ethernet. Lowering the size that each side announces keeps them within the MTU.
Status ClampSegmentSize(MutableByteSpan packet) {
  const auto ip = TRY(ReadAt<Ipv4Header>(packet, 0));
  if (ip.protocol != Ipv4Header::kTcp || (ip.fragment & Ipv4Header::kFragmentOffsetMask) != 0) return Status::kNotFound;
  auto tcp = TRY(ReadAt<TcpHeader>(packet, ip.size()));
  if ((tcp.flags & TcpHeader::kSynchronize) == 0) return Status::kNotFound;

  const MutableByteSpan header = TRY(MutableSlice(packet, ip.size(), tcp.size()));
  const size_t offset = TRY(FindSegmentSize(header));
  const uint16_t announced = TRY(ReadAt<BigEndian<uint16_t>>(header, offset));
  if (announced <= kLargestSegment) return Status::kSuccess;
  tcp.checksum = AdjustChecksum(tcp.checksum, offset, announced, kLargestSegment);
  TRY(WriteAt(header, 0, tcp));
  return WriteAt(header, offset, BigEndian(kLargestSegment));
}

Bytes FinishWithPacket(ByteWriter& headers, ByteSpan packet) {
  Bytes frame = headers.Append(packet).Finish();
  Discard(ClampSegmentSize(MutableByteSpan(frame).last(packet.size())));
  return frame;
}

uefi::EthernetHeader FromConcentrator(const uefi::PppoeSessionRecord& session, EtherType type) {
  return {session.client_address, session.server_address, static_cast<uint16_t>(type)};
}

Result<ByteSpan> PacketOfSession(const uefi::PppoeSessionRecord& session, ByteReader in) {
  const auto ethernet = TRY(in.Read<uefi::EthernetHeader>());
  const auto pppoe = TRY(in.Read<uefi::PppoeHeader>());
  ByteReader payload(TRY(in.Take(pppoe.payload_length)));
  const bool ours = ethernet.type == session.ether_type && ethernet.source == session.server_address &&
                    pppoe.session_id == session.session_id && static_cast<uint8_t>(pppoe.code) == session.code;
  if (!ours || TRY(payload.ReadBigEndian<uint16_t>()) != session.ppp_protocol) return Status::kNotFound;
  return payload.Rest();
}

}  // namespace

Result<Bytes> WrapPacket(const uefi::PppoeSessionRecord& session, ByteSpan packet) {
  if (packet.size() > uefi::kPppoeMru) return Status::kBadBufferSize;
  ByteWriter headers;
  headers.Write(uefi::EthernetHeader{session.server_address, session.client_address, session.ether_type})
      .Write(uefi::PppoeHeader{session.version_and_type, static_cast<uefi::PppoeCode>(session.code), session.session_id,
                               static_cast<uint16_t>(sizeof(session.ppp_protocol) + packet.size())})
      .WriteBigEndian(session.ppp_protocol);
  return FinishWithPacket(headers, packet);
}

std::optional<Bytes> UnwrapFrame(const uefi::PppoeSessionRecord& session, ByteSpan frame) {
  const auto packet = PacketOfSession(session, ByteReader(frame));
  if (!packet) return std::nullopt;
  return FinishWithPacket(ByteWriter().Write(FromConcentrator(session, EtherType::kIpv4)), *packet);
}

std::optional<Bytes> AnswerArp(const uefi::PppoeSessionRecord& session, ByteSpan packet) {
  const auto request = ReadAt<ArpPacket>(packet, 0);
  // A station that asks for its own address is checking that nobody else has it.
  if (!request || request->operation != ArpPacket::kRequest || request->target == request->sender) return std::nullopt;
  const ArpPacket reply = {request->address_kinds, ArpPacket::kReply,        session.server_address,
                           request->target,        request->sender_hardware, request->sender};
  return ByteWriter().Write(FromConcentrator(session, EtherType::kArp)).Write(reply).Finish();
}

}  // namespace board
