#include "boot/hooks/signature_lists.h"

#include <algorithm>

#include "platform/base/byte_reader.h"

namespace boot {
namespace {

constexpr size_t kLargestDatabase = 0x2'0000;

constexpr Guid kSignatureTypes[] = {
    "3BD2A492-96C0-4079-B420-FCF98EF103ED"_guid,  // SHA-256 of an X.509 certificate.
    "7076876E-80C2-4EE6-AAD2-28B349A6865B"_guid,  // SHA-384 of one.
    "446DBF63-2502-4CDA-BCFA-2465D2B0FE9D"_guid,  // SHA-512 of one.
    "C1C41626-504C-4092-ACA9-41F936934328"_guid,  // SHA-256 of an image.
    kX509Signature,
    kRsa2048Signature,
    "E2B36190-879B-4A3D-AD8D-F2E7BBA32784"_guid,  // RSA-2048 over SHA-256.
    "67F8444F-8743-48F1-A328-1EAAB8736080"_guid,  // RSA-2048 over SHA-1.
    "452E8CED-DFFF-4B8C-AE01-5118862E682C"_guid,  // Managed externally.
};

struct ListHeader {
  Guid type;
  uint32_t list_size;
  uint32_t header_size;
  uint32_t signature_size;  // With the GUID of its owner.
};
static_assert(sizeof(ListHeader) == 28);

bool IsWellFormed(const ListHeader& header) {
  return std::ranges::count(kSignatureTypes, header.type) != 0 && header.header_size == 0 &&
         header.list_size > sizeof(header) && header.signature_size > sizeof(Guid) &&
         header.signature_size <= header.list_size - sizeof(header);
}

}  // namespace

Result<std::vector<SignatureList>> ParseSignatureLists(ByteSpan database) {
  if (database.size() > kLargestDatabase) return Status::kSecurityViolation;
  std::vector<SignatureList> lists;
  ByteReader in(database);
  while (const Result<ListHeader> header = in.Peek<ListHeader>()) {
    const size_t offset = in.position();
    const Result<ByteSpan> list = in.Take(header->list_size);
    if (!list) break;
    if (!IsWellFormed(*header)) return Status::kSecurityViolation;
    const ByteSpan signatures = list->subspan(sizeof(ListHeader));
    const size_t count = AlignUp(signatures.size(), header->signature_size) / header->signature_size;
    lists.push_back(
        {header->type, offset, list->size(), count, signatures.first(header->signature_size).subspan(sizeof(Guid))});
  }
  if (lists.empty()) return Status::kSecurityViolation;
  return lists;
}

}  // namespace boot
