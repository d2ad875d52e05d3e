#include "boot/passwords/password_encoding.h"

#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>
#include <mbedtls/sha256.h>

#include <algorithm>

#include "boot/passwords/password_record.h"
#include "engine/startup/hooks.h"
#include "platform/base/byte_writer.h"
#include "platform/base/hardware.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/event.h"
#include "platform/uefi/system_table.h"
#include "platform/uefi/variable.h"

namespace boot {
namespace {

// Changing this invalidates every stored password.
constexpr unsigned kIterations = 10'000;

constexpr TextView kSaltName = u"SetupPasswordSalt";
using Salt = std::array<uint8_t, 32>;

const uint8_t* Octets(ByteSpan bytes) { return reinterpret_cast<const uint8_t*>(bytes.data()); }

// A salt need not be secret, only different on every machine: the jitter of the processor's counter against the
// platform's timer gives that where there is no random number generator.
Salt MakeSalt() {
  constexpr int kSamples = 256;
  ByteWriter seed;
  uefi::Time now{};
  Discard(uefi::Runtime().GetTime(&now, nullptr));
  seed.Write(now);
  for (int i = 0; i < kSamples; ++i) {
    seed.Write(GetHardware().ReadTimeStampCounter());
    uefi::Stall(uefi::Microseconds(1));
  }
  Salt salt;
  CHECK(mbedtls_sha256_ret(Octets(seed.bytes()), seed.size(), salt.data(), 0) == 0);
  return salt;
}

bool IsEncoded(ByteSpan field) {
  return std::ranges::any_of(field, [](std::byte each) { return each > std::byte{0x7F}; });
}

bool HasEncodedPassword() {
  const auto record = ReadPasswordVariable();
  return record && (IsEncoded(record->user) || IsEncoded(record->administrator));
}

// Empty when the store refuses to keep one.
Bytes GetSalt() {
  uint32_t attributes = 0;
  const Result<Bytes> stored = uefi::GetVariableAlloc(kSaltName, kPasswordVariableGuid, &attributes);
  if (stored && attributes == uefi::kPersistentPrivate) return *stored;
  // A password that was encoded without a salt must go on matching.
  if (HasEncodedPassword()) return {};
  // An operating system has planted this one, and could lock the owner out by changing it.
  if (stored) Discard(uefi::DeleteVariable(kSaltName, kPasswordVariableGuid));

  const Salt salt = MakeSalt();
  const Status written = uefi::SetVariable(kSaltName, kPasswordVariableGuid, uefi::kPersistentPrivate, BytesOf(salt));
  return IsOk(written) ? Copy(BytesOf(salt)) : Bytes();
}

void DeriveKey(ByteSpan password, ByteSpan salt, MutableByteSpan key) {
  mbedtls_md_context_t hmac;
  mbedtls_md_init(&hmac);
  const ScopeExit release([&] { mbedtls_md_free(&hmac); });
  CHECK(mbedtls_md_setup(&hmac, mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), /*hmac=*/1) == 0);
  CHECK(mbedtls_pkcs5_pbkdf2_hmac(&hmac, Octets(password), password.size(), Octets(salt), salt.size(), kIterations,
                                  key.size(), reinterpret_cast<uint8_t*>(key.data())) == 0);
}

// As many characters as the field has, in upper case.
void UpperCaseField(MutableByteSpan field) {
  for (size_t offset = 0; const auto character = ReadAt<char16_t>(field, offset); offset += sizeof(char16_t)) {
    Discard(WriteAt(field, offset, ToUpperAscii(*character)));
  }
}

}  // namespace

void EncodePassword(MutableByteSpan field) {
  field = field.first(field.size() - field.size() % sizeof(char16_t));
  if (field.empty()) return;
  Bytes password = Copy(field);
  UpperCaseField(password);
  DeriveKey(password, GetSalt(), field);
  Wipe(password);
}

bool IsStoredPassword(TextView typed, ByteSpan field) {
  if (IsAllZero(field) || TextBytes(typed).size() > field.size()) return false;
  Bytes candidate(field.size());
  const ScopeExit wipe([&] { Wipe(candidate); });
  CopyInto(candidate, TextBytes(typed));
  UpperCaseField(candidate);
  if (Equal(candidate, field)) return true;
  engine::CallHooksWithArgs(engine::kHookPasswordEncode, EncodePassword, candidate);
  return Equal(candidate, field);
}

}  // namespace boot
