#include "board/flash/bios_file.h"

#include <mbedtls/pk.h>
#include <mbedtls/sha256.h>

#include <algorithm>
#include <array>

#include "board/flash/flash_chip.h"
#include "build_settings.h"
#include "platform/base/byte_reader.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/flash.h"
#include "signing_key.h"

namespace board {
namespace {

using uefi::BiosCapsuleHeader;

constexpr size_t kImageOffset = 0x1000;
constexpr size_t kFileSize = kImageOffset + flash_chip::kSize;

// The texts are padded with zeros. The signature follows, as long as the key's modulus.
struct [[gnu::packed]] SignedHeader {
  BiosCapsuleHeader capsule;
  uint16_t reserved;
  char model[64];
  char version[16];
  char date[16];
};
static_assert(sizeof(SignedHeader) == 128);

using Digest = std::array<uint8_t, 32>;

const uint8_t* Octets(ByteSpan bytes) { return reinterpret_cast<const uint8_t*>(bytes.data()); }

std::string FieldText(std::span<const char> field) { return {field.begin(), std::find(field.begin(), field.end(), 0)}; }

Result<Digest> Sha256(std::initializer_list<ByteSpan> parts) {
  mbedtls_sha256_context hash;
  mbedtls_sha256_init(&hash);
  const ScopeExit release([&] { mbedtls_sha256_free(&hash); });
  Digest digest;
  int error = mbedtls_sha256_starts_ret(&hash, /*is224=*/0);
  for (const ByteSpan part : parts) error |= mbedtls_sha256_update_ret(&hash, Octets(part), part.size());
  error |= mbedtls_sha256_finish_ret(&hash, digest.data());
  if (error != 0) return Status::kAborted;
  return digest;
}

Status VerifySignature(ByteSpan file, ByteSpan public_key) {
  mbedtls_pk_context key;
  mbedtls_pk_init(&key);
  const ScopeExit release([&] { mbedtls_pk_free(&key); });
  if (mbedtls_pk_parse_public_key(&key, Octets(public_key), public_key.size()) != 0) return Status::kAborted;

  ByteReader in(file);
  const ByteSpan header = TRY(in.Take(sizeof(SignedHeader)));
  const ByteSpan signature = TRY(in.Take(mbedtls_pk_get_len(&key)));
  const Digest digest = TRY(Sha256({header, in.Rest()}));
  const int error =
      mbedtls_pk_verify(&key, MBEDTLS_MD_SHA256, digest.data(), digest.size(), Octets(signature), signature.size());
  return error == 0 ? Status::kSuccess : Status::kSecurityViolation;
}

}  // namespace

Result<BiosFile> VerifyBiosFile(const void* file) {
  return VerifyBiosFile(file, BytesAt(build::kPublicKey, sizeof(build::kPublicKey)));
}

Result<BiosFile> VerifyBiosFile(const void* file, ByteSpan public_key) {
  const auto capsule = TRY(ReadAt<BiosCapsuleHeader>(BytesAt(file, sizeof(BiosCapsuleHeader)), 0));
  if (Guid(capsule.guid) != BiosCapsuleHeader::kGuid) return Status::kUnsupported;
  if (capsule.file_size != kFileSize || capsule.image_offset != kImageOffset) return Status::kBadBufferSize;

  const ByteSpan bytes = BytesAt(file, kFileSize);
  TRY(VerifySignature(bytes, public_key));
  const auto header = TRY(ReadAt<SignedHeader>(bytes, 0));
  if (FieldText(header.model) != build::kBoardModel) return Status::kIncompatibleVersion;
  return BiosFile{{FieldText(header.version), FieldText(header.date)}, bytes.subspan(kImageOffset)};
}

}  // namespace board
