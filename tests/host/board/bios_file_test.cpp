/*
 * Builds signed BIOS files in memory and checks which of them VerifyBiosFile accepts. Unsigned
 * lays out the capsule header, the texts and the image, Key::Sign fills in the signature, and
 * Patched then spoils a copy at one offset. Signing has to come last in a good file, because the
 * digest covers everything outside the signature, header and texts included.
 */
#include "board/flash/bios_file.h"

#include <gtest/gtest.h>
#include <mbedtls/pk.h>
#include <mbedtls/rsa.h>
#include <mbedtls/sha256.h>

#include <array>
#include <cstring>
#include <string_view>

#include "board/flash/flash_chip.h"
#include "build_settings.h"
#include "platform/uefi/flash.h"
#include "tests/host/support/printers.h"

namespace board {
namespace {

constexpr size_t kImageOffset = 0x1000;
constexpr size_t kTextsOffset = 32;
constexpr size_t kSignatureOffset = 128;
constexpr size_t kKeyBits = 1024;  // Enough for a test, and quick to make.

// Deterministic, since only the test's own keys come from it.
int Random(void* state, unsigned char* output, size_t size) {
  auto& next = *static_cast<uint32_t*>(state);
  for (size_t i = 0; i < size; ++i) {
    // The multiplication wraps at 32 bits. A state of 1 becomes 1103527590, whose bits 16 to 23
    // give the byte 198; the lowest bits are passed over because they repeat soonest.
    next = next * 1'103'515'245 + 12'345;
    output[i] = static_cast<unsigned char>(next >> 16);
  }
  return 0;
}

// An RSA key pair made from a seed, so each run of the test gets the same keys. The seed goes on
// as the state of Random, both when the key is made and when it signs.
class Key {
 public:
  explicit Key(uint32_t seed) : seed_(seed) {
    mbedtls_pk_init(&key_);
    CHECK(mbedtls_pk_setup(&key_, mbedtls_pk_info_from_type(MBEDTLS_PK_RSA)) == 0);
    CHECK(mbedtls_rsa_gen_key(mbedtls_pk_rsa(key_), Random, &seed_, kKeyBits, 65537) == 0);
    std::array<unsigned char, 512> der;
    const int size = mbedtls_pk_write_pubkey_der(&key_, der.data(), der.size());
    CHECK(size > 0);
    // It is written at the end of the buffer.
    public_der_.assign(reinterpret_cast<const std::byte*>(der.data() + der.size() - size),
                       reinterpret_cast<const std::byte*>(der.data() + der.size()));
  }
  ~Key() { mbedtls_pk_free(&key_); }

  ByteSpan public_der() const { return public_der_; }

  // As the build's tool signs: every byte but those of the signature.
  Bytes Sign(Bytes file) {
    const size_t signature_size = mbedtls_pk_get_len(&key_);
    std::array<unsigned char, 32> digest;
    mbedtls_sha256_context hash;
    mbedtls_sha256_init(&hash);
    CHECK(mbedtls_sha256_starts_ret(&hash, 0) == 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    CHECK(mbedtls_sha256_update_ret(&hash, bytes, kSignatureOffset) == 0);
    // A key of 1024 bits signs with 128 bytes, so the digest takes bytes 0 to 127 and then goes on
    // from 256.
    const size_t rest = kSignatureOffset + signature_size;
    CHECK(mbedtls_sha256_update_ret(&hash, bytes + rest, file.size() - rest) == 0);
    CHECK(mbedtls_sha256_finish_ret(&hash, digest.data()) == 0);
    mbedtls_sha256_free(&hash);
    size_t written = 0;
    // The signature goes into the part that the digest left out, so writing it does not make the
    // digest stale.
    CHECK(mbedtls_pk_sign(&key_, MBEDTLS_MD_SHA256, digest.data(), digest.size(),
                          reinterpret_cast<unsigned char*>(file.data()) + kSignatureOffset, &written, Random,
                          &seed_) == 0);
    return file;
  }

 private:
  uint32_t seed_;
  mbedtls_pk_context key_;
  Bytes public_der_;
};

Bytes Unsigned(std::string_view model, std::string_view version = "1700") {
  Bytes file(kImageOffset + flash_chip::kSize);
  // The total size lands at offset 24 and the image offset at 28, which is where the test's last
  // two cases patch them.
  const uefi::BiosCapsuleHeader header = {uefi::BiosCapsuleHeader::kGuid, kImageOffset, 0,
                                          static_cast<uint32_t>(file.size()), kImageOffset};
  CHECK(IsOk(WriteAt(file, 0, header)));
  // The texts start at 32, 96 and 112, and the date ends at 122, short of the signature at 128. No
  // terminator is copied; the zeros that the file starts with follow each text.
  std::memcpy(&file[kTextsOffset], model.data(), model.size());
  std::memcpy(&file[kTextsOffset + 64], version.data(), version.size());
  std::memcpy(&file[kTextsOffset + 80], "09/02/2019", 10);
  // A mark that shows up as image[5] only if the image is taken from kImageOffset.
  file[kImageOffset + 5] = std::byte{0x5A};
  return file;
}

template <Plain T>
Bytes Patched(Bytes bytes, size_t offset, T value) {
  CHECK(IsOk(WriteAt(bytes, offset, value)));
  return bytes;
}

TEST(BiosFile, IsAcceptedOnlyForThisModelAndSignedWholeWithTheKey) {
  Key key(1);
  Key other(2);
  const Bytes good = key.Sign(Unsigned(build::kBoardModel));

  // No length is passed, so the size can be learnt from the header alone.
  const Result<BiosFile> accepted = VerifyBiosFile(good.data(), key.public_der());
  ASSERT_OK(accepted);
  EXPECT_EQ(accepted->release.version, "1700");
  EXPECT_EQ(accepted->release.date, "09/02/2019");
  EXPECT_EQ(accepted->image.size(), flash_chip::kSize);
  EXPECT_EQ(accepted->image[5], std::byte{0x5A});

  // The file for another model is signed with the right key, so the signature cannot be what
  // refuses it. The last three cases are patched after signing, yet expect a status other than
  // kSecurityViolation: the header has to be judged before the signature.
  const struct {
    const char* name;
    Bytes file;
    Status status;
  } kCases[] = {
      {"another key", other.Sign(Unsigned(build::kBoardModel)), Status::kSecurityViolation},
      {"another model", key.Sign(Unsigned("OTHER BOARD")), Status::kIncompatibleVersion},
      {"a changed byte of the image", Patched<uint8_t>(good, good.size() - 1, 1), Status::kSecurityViolation},
      {"a changed version", Patched<uint8_t>(good, kTextsOffset + 64, '2'), Status::kSecurityViolation},
      {"a changed signature", Patched<uint8_t>(good, kSignatureOffset + 7, 0), Status::kSecurityViolation},
      {"no capsule header", Patched<uint8_t>(good, 0, 0), Status::kUnsupported},
      {"another size", Patched<uint32_t>(good, 24, good.size() - 1), Status::kBadBufferSize},
      {"another image offset", Patched<uint16_t>(good, 28, 0x800), Status::kBadBufferSize},
  };
  for (const auto& each : kCases) {
    EXPECT_EQ(VerifyBiosFile(each.file.data(), key.public_der()).status(), each.status) << each.name;
  }
}

}  // namespace
}  // namespace board
