#include "update/net/pppoe/client.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "update/net/logging.h"

namespace update {
namespace {

constexpr std::string_view kServiceName = "BIOS";
constexpr int kMostResends = 5;
constexpr size_t kLoggedPayloadBytes = 30;

bool IsOurService(ByteSpan name) { return AsciiView(name) == kServiceName; }

bool CarriesCredentials(const PppoeFrame& frame) {
  const auto protocol = static_cast<PppProtocol>(ByteReader(frame.payload).ReadBigEndian<uint16_t>().value_or(0));
  return frame.ether_type == EtherType::kPppoeSession &&
         (protocol == PppProtocol::kPap || protocol == PppProtocol::kChap);
}

}  // namespace

PppoeClient::PppoeClient(const EthernetAddress& own_address, const PppoeConfig& account, FrameSender send)
    : own_address_(own_address), account_(account), send_(std::move(send)) {}

void PppoeClient::StartDiscovery() {
  state_ = State::kPadiSent;
  resends_ = 0;
  concentrator_ = uefi::kBroadcastAddress;
  cookie_.clear();
  session_id_ = 0;
  Discard(SendDiscoveryStep());
}

void PppoeClient::PPPOETerminate() {
  if (state_ == State::kIdle) return Log("PPPOE Current State is IDLE");
  if (state_ == State::kSession) Discard(PPPOE_Send_Frame(EtherType::kPppoeDiscovery, PppoeCode::kPadt, {}));
  state_ = State::kIdle;
  link_.reset();
  Log("PPPOEState set to IDLE");
}

void PppoeClient::PppoeTimerTick() {
  if (state_ == State::kSession) return link_->Tick();
  if (state_ != State::kPadiSent && state_ != State::kPadrSent) return;
  if (resends_++ < kMostResends) return Discard(SendDiscoveryStep());
  Log("PPPOE Debug Message:%a retries exceeded", state_ == State::kPadiSent ? "PADI" : "PADR");
  PPPOETerminate();
}

void PppoeClient::Receive_PPPOE_Frame(ByteSpan bytes) {
  Log("~~PPPOE Frame Received~~");
  const auto frame = LogFailure(PppoeFrame::Parse(bytes), "Packet is Invalid");
  if (frame)
    Discard(frame->ether_type == EtherType::kPppoeDiscovery ? ReceiveDiscovery(*frame) : ReceiveSession(*frame));
}

Status PppoeClient::ReceiveDiscovery(const PppoeFrame& frame) {
  const auto tags = TRY(LogFailure(DiscoveryTags::Parse(frame.payload), "Tags is Invalid"));
  switch (frame.code) {
    case PppoeCode::kPado:
      return ExaminePado(frame, tags);
    case PppoeCode::kPads:
      return ExaminePads(frame, tags);
    case PppoeCode::kPadt:
      return ExaminePadt(frame);
    default:
      return Refuse("PPPOE Debug Message: unkown packet code 0x%x", frame.code);
  }
}

Status PppoeClient::ExaminePado(const PppoeFrame& frame, const DiscoveryTags& tags) {
  if (frame.session_id != 0) return Refuse("PADO with nonzero session id");
  if (frame.destination == uefi::kBroadcastAddress) return Refuse("PADO Destion is broadcast address");
  if (state_ != State::kPadiSent) return Refuse("State Error: %d", state_);
  resends_ = 0;

  if (!tags.host_uniq) return Refuse("HaveHostUniq = 0");
  if (!tags.ac_name) return Refuse("ACName == NULL");
  if (tags.error != nullptr) return Refuse("ERROR Type");
  if (tags.host_uniq != host_uniq_)
    return Refuse("HostUniq = %x PPPOEService->PPPOEHostUniq = %x", *tags.host_uniq, host_uniq_);
  if (std::none_of(tags.service_names.begin(), tags.service_names.end(), IsOurService))
    return Refuse("CheckPassFlag = %x", 0);

  concentrator_ = frame.source;
  cookie_ = Copy(tags.ac_cookie.value_or(ByteSpan()));
  state_ = State::kPadrSent;
  return SendDiscoveryStep();
}

Status PppoeClient::ExaminePads(const PppoeFrame& frame, const DiscoveryTags& tags) {
  if (frame.destination == uefi::kBroadcastAddress) return Refuse("PADS Destion is broadcast address");
  if (state_ != State::kPadrSent) return Refuse("State Error: %d", state_);
  if (frame.source != concentrator_) return Refuse("Packet not from expected server");
  resends_ = 0;

  if (tags.service_names.size() > 1) Log("more than one service name received");
  if (!tags.host_uniq || tags.service_names.empty()) return Refuse("Tags is Invalid");
  if (tags.host_uniq != host_uniq_) return Refuse("wrong Host-Uniq: 0x%x", *tags.host_uniq);
  if (tags.error != nullptr) return Refuse("ErrorType: %s", tags.error);
  // How a concentrator says no, with or without a tag that tells why.
  if (frame.session_id == 0) return Refuse("PADS with 0 session id");

  session_id_ = frame.session_id;
  state_ = State::kSession;
  if (!IsOurService(tags.service_names.back())) {
    PPPOETerminate();
    return Status::kUnsupported;
  }
  link_.emplace(account_, [this](ByteSpan payload) {
    return PPPOE_Send_Frame(EtherType::kPppoeSession, PppoeCode::kSessionData, payload);
  });
  return Status::kSuccess;
}

Status PppoeClient::ExaminePadt(const PppoeFrame& frame) {
  if (frame.destination == uefi::kBroadcastAddress) return Refuse("PADT Destion is broadcast address");
  if (frame.session_id == 0) return Refuse("PADT with 0 session id");
  if (state_ != State::kSession) return Refuse("State Error: %d", state_);
  if (frame.source != concentrator_) return Refuse("Packet not from expected server");
  if (frame.session_id == session_id_) state_ = State::kEndedByPeer;
  return Status::kSuccess;
}

Status PppoeClient::ReceiveSession(const PppoeFrame& frame) {
  if (state_ != State::kSession) return Refuse("State Error: %d", state_);
  if (frame.code != PppoeCode::kSessionData) return Refuse("Session stage packet with non-0 code");
  if (frame.session_id != session_id_) return Refuse("Session id is no match");
  if (frame.source != concentrator_) return Refuse("Packet not from expected server");
  if (frame.destination != own_address_) return Refuse("Packet is not directly for us");
  link_->PppInputDispatch(frame.payload);
  return Status::kSuccess;
}

Status PppoeClient::SendDiscoveryStep() {
  ++host_uniq_;
  ByteWriter tags;
  TRY(AppendTag(tags, TagType::kServiceName, AsciiBytes(kServiceName)));
  TRY(AppendTag(tags, TagType::kHostUniq, BytesOf(host_uniq_)));
  if (!cookie_.empty()) TRY(AppendTag(tags, TagType::kAcCookie, cookie_));
  const PppoeCode code = state_ == State::kPadiSent ? PppoeCode::kPadi : PppoeCode::kPadr;
  return PPPOE_Send_Frame(EtherType::kPppoeDiscovery, code, tags.bytes());
}

Status PppoeClient::PPPOE_Send_Frame(EtherType type, PppoeCode code, ByteSpan payload) {
  const PppoeFrame frame = {concentrator_, own_address_, type, code, session_id_, payload};
  Log("PPPOE_Send_Frame: Protocol Type=%x, VersionType=%x, code=%02x, Session ID=%04x, Length=%04x", type,
      uefi::kPppoeVersionAndType, code, session_id_, payload.size());
  if (!CarriesCredentials(frame)) Log("%s", HexDump(payload.first(std::min(payload.size(), kLoggedPayloadBytes))));
  return send_(frame.Serialize());
}

uefi::PppoeSessionRecord PppoeClient::SessionRecord() const {
  return {
      .enabled = true,
      .client_address = own_address_,
      .server_address = concentrator_,
      .ether_type = static_cast<uint16_t>(EtherType::kPppoeSession),
      .version_and_type = uefi::kPppoeVersionAndType,
      .code = static_cast<uint8_t>(PppoeCode::kSessionData),
      .session_id = session_id_,
      .ppp_protocol = static_cast<uint16_t>(PppProtocol::kIp),
  };
}

}  // namespace update
