#include "update/net/pppoe/lcp.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/log.h"
#include "update/net/time_random.h"

namespace update {
namespace {

enum Option : uint8_t {
  kMru = 1,
  kAsyncControlCharacterMap = 2,
  kAuthenticationProtocol = 3,
  kMagicNumber = 5,
  kProtocolFieldCompression = 7,
  kAddressAndControlFieldCompression = 8,
  kFcsAlternatives = 9,
};

// CHAP, and its algorithm: MD5.
constexpr uint8_t kChapWithMd5[] = {0xC2, 0x23, 5};

// A smaller MRU would cut our own requests, which every PPP peer must take whole.
constexpr uint16_t kSmallestMru = 128;

}  // namespace

Lcp::Lcp(PppOutput& output) : Negotiation(output, PppProtocol::kLcp), magic_(TimeRandom()) {}

Bytes Lcp::OwnOptions() const {
  ByteWriter options;
  if (ask_for_mru_) AppendOption(options, {kMru, BytesOf(BigEndian(own_mru_))});
  if (magic_ != 0) AppendOption(options, {kMagicNumber, BytesOf(BigEndian(magic_))});
  return options.Finish();
}

Negotiation::Objections Lcp::CheckRequest(const PppOptions& options) {
  Objections objections;
  authentication_.reset();
  for (const PppOption& option : options) {
    switch (option.type) {
      case kMru:
        if (const auto mru = ByteReader(option.value).ReadBigEndian<uint16_t>()) {
          peer_mru_ = std::clamp(*mru, kSmallestMru, uefi::kPppoeMru);
        }
        break;
      case kAuthenticationProtocol:
        CheckAuthentication(option.value, objections);
        break;
      case kMagicNumber:
        NakIfLooped(option, objections.naks);
        break;
      case kAsyncControlCharacterMap:
      case kProtocolFieldCompression:
      case kAddressAndControlFieldCompression:
      case kFcsAlternatives:
        break;
      default:
        AppendOption(objections.rejects, option);
    }
  }
  return objections;
}

void Lcp::CheckAuthentication(ByteSpan value, Objections& objections) {
  const auto protocol = static_cast<PppProtocol>(ByteReader(value).ReadBigEndian<uint16_t>().value_or(0));
  if (Equal(value, BytesOf(kChapWithMd5))) {
    Log("PPP_CHAP_PROTOCOL");
    authentication_ = protocol;
  } else if (protocol == PppProtocol::kPap) {
    Log("PPP_PAP_PROTOCOL");
    authentication_ = protocol;
  } else if (protocol == PppProtocol::kChap) {
    AppendOption(objections.naks, {kAuthenticationProtocol, BytesOf(kChapWithMd5)});
  } else {
    AppendOption(objections.naks,
                 {kAuthenticationProtocol, BytesOf(BigEndian(static_cast<uint16_t>(PppProtocol::kPap)))});
  }
}

void Lcp::NakIfLooped(const PppOption& magic, ByteWriter& naks) const {
  if (magic_ == 0 || !Equal(magic.value, BytesOf(BigEndian(magic_)))) return;
  // Within one second the clock gives the same number again.
  const uint32_t fresh = TimeRandom();
  AppendOption(naks, {kMagicNumber, BytesOf(BigEndian(fresh != magic_ ? fresh : ~magic_))});
}

void Lcp::TakeNak(const PppPacket& packet, const PppOptions& options) {
  ByteWriter naks;
  for (const PppOption& option : options) {
    if (option.type == kMagicNumber) NakIfLooped(option, naks);
    // The MRU that the peer would accept, within what a PPPoE frame carries; should it insist on more, the count of
    // refused requests ends the negotiation.
    if (option.type != kMru) continue;
    if (const auto mru = ByteReader(option.value).ReadBigEndian<uint16_t>()) {
      own_mru_ = std::clamp(*mru, kSmallestMru, uefi::kPppoeMru);
    }
  }
  if (naks.size() != 0) Discard(Reply(packet, PppCode::kConfigureNak, naks.bytes()));
}

bool Lcp::TakeReject(const PppOptions& options) {
  for (const PppOption& option : options) {
    if (option.type == kMru) ask_for_mru_ = false;
    if (option.type == kMagicNumber) magic_ = 0;
  }
  return true;
}

void Lcp::ReceiveOtherCode(const PppPacket& packet) {
  switch (static_cast<PppCode>(packet.code)) {
    case PppCode::kCodeReject:
      return GiveUp();
    case PppCode::kEchoRequest:
      return ReplyToEcho(packet);
    case PppCode::kDiscardRequest:
      return;
    case PppCode::kEchoReply:
      if (opened()) return;
      [[fallthrough]];
    default:
      return Negotiation::ReceiveOtherCode(packet);
  }
}

void Lcp::ReplyToEcho(const PppPacket& request) {
  Bytes data = Copy(request.data);
  if (state() == State::kStopping || IsError(WriteAt(data, 0, BigEndian(magic_)))) return;
  Discard(Reply(request, PppCode::kEchoReply, data));
}

void Lcp::RejectProtocol(ByteSpan payload) {
  constexpr size_t kIdentifierOffset = 3;
  const PppPacket rejected = {.identifier = ReadAt<uint8_t>(payload, kIdentifierOffset).value_or(0)};
  Discard(Reply(rejected, PppCode::kProtocolReject, payload));
}

}  // namespace update
