#include "update/net/pppoe/authentication.h"

#include <mbedtls/md5.h>

#include "platform/base/byte_reader.h"
#include "platform/base/log.h"

namespace update {
namespace {

enum PapCode : uint8_t { kAuthenticateRequest = 1, kAuthenticateAck = 2, kAuthenticateNak = 3 };
enum ChapCode : uint8_t { kChallenge = 1, kResponse = 2, kSuccess = 3, kFailure = 4 };

constexpr size_t kMd5DigestSize = 16;
using Digest = std::array<uint8_t, kMd5DigestSize>;

// Of the pieces one after another, so that the secret among them is not copied.
Digest Md5Digest(std::initializer_list<ByteSpan> pieces) {
  mbedtls_md5_context md5;
  mbedtls_md5_init(&md5);
  mbedtls_md5_starts_ret(&md5);
  for (const ByteSpan piece : pieces) {
    mbedtls_md5_update_ret(&md5, reinterpret_cast<const unsigned char*>(piece.data()), piece.size());
  }
  Digest digest;
  mbedtls_md5_finish_ret(&md5, digest.data());
  mbedtls_md5_free(&md5);
  return digest;
}

Result<ByteSpan> ChallengeValue(const PppPacket& challenge) {
  ByteReader in(challenge.data);
  return in.Take(TRY(in.Read<uint8_t>()));
}

}  // namespace

void Authentication::Start(std::optional<PppProtocol> protocol) {
  protocol_ = protocol;
  awaited_identifier_.reset();
  state_ = protocol ? State::kPending : State::kAccepted;
  timer_.Start();
  if (protocol == PppProtocol::kPap) {
    Log("!!PPP PAP Configure Request!!");
    PapSendAuthenticate();
  } else if (protocol == PppProtocol::kChap) {
    Log("!!PPP CHAP Configure Request!!");
  }
}

void Authentication::Tick() {
  if (state_ != State::kPending) return;
  const RestartTimer::Verdict verdict = timer_.Tick();
  if (verdict == RestartTimer::Verdict::kGiveUp) state_ = State::kRefused;
  // In CHAP it is the peer that asks again.
  if (verdict == RestartTimer::Verdict::kResend && protocol_ == PppProtocol::kPap) PapSendAuthenticate();
}

void Authentication::Receive(PppProtocol protocol, const PppPacket& packet) {
  if (state_ == State::kIdle || state_ == State::kRefused || protocol != protocol_) return;
  const bool pap = protocol == PppProtocol::kPap;
  Log(pap ? "PPP_PAP_Interpret" : "PPP_CHAP_Interpret");
  if (!pap && packet.code == kChallenge) return ChapSendResponse(packet);
  if (packet.identifier != awaited_identifier_) return;
  if (pap ? packet.code == kAuthenticateAck : packet.code == kSuccess) state_ = State::kAccepted;
  if (pap ? packet.code == kAuthenticateNak : packet.code == kFailure) state_ = State::kRefused;
}

void Authentication::PapSendAuthenticate() {
  std::array<std::byte, 2 * (1 + Credential::kLongest)> data;
  size_t size = 0;
  for (const Credential* field : {&account_.login_name, &account_.login_password}) {
    data[size++] = std::byte{field->size()};
    size += CopyInto(MutableByteSpan(data).subspan(size), field->bytes());
  }
  awaited_identifier_ = output_.NewIdentifier();
  Discard(output_.Send(PppProtocol::kPap, kAuthenticateRequest, *awaited_identifier_, ByteSpan(data).first(size)));
  Wipe(data);
}

void Authentication::ChapSendResponse(const PppPacket& challenge) {
  const auto value = ChallengeValue(challenge);
  if (!value) return;
  const Digest digest = Md5Digest({BytesOf(challenge.identifier), account_.login_password.bytes(), *value});
  ByteWriter data;
  data.Write(uint8_t{sizeof(digest)}).Write(digest).Append(account_.login_name.bytes());
  awaited_identifier_ = challenge.identifier;
  Discard(output_.Send(PppProtocol::kChap, kResponse, challenge.identifier, data.bytes()));
}

}  // namespace update
