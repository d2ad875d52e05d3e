#include "frontend/storage/update_capsule.h"

#include "platform/base/byte_reader.h"
#include "platform/uefi/hob.h"
#include "platform/uefi/variable.h"

namespace frontend {
namespace {

constexpr Guid kUpdateGuidVariableGuid = "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid;
constexpr Guid kUsualUpdateGuid = "A691221B-760A-534C-BC26-9FEC7D54B16E"_guid;
constexpr Guid kBiosImageGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

struct CapsuleHeader {
  Guid guid;
  uint32_t header_size, flags, image_size;
};
static_assert(sizeof(CapsuleHeader) == 28);

Result<ByteSpan> BiosImageIn(ByteSpan capsule, const Guid& update_guid) {
  if (const auto outer = TRY(ReadAt<CapsuleHeader>(capsule, 0)); outer.guid == update_guid) {
    if (outer.header_size > capsule.size()) return Status::kBadBufferSize;
    capsule = capsule.subspan(outer.header_size);
  }
  const auto header = TRY(ReadAt<CapsuleHeader>(capsule, 0));
  if (header.guid != kBiosImageGuid || header.image_size > capsule.size()) return Status::kNotFound;
  return capsule;
}

}  // namespace

std::optional<ByteSpan> FindUpdateCapsule() {
  const Guid update_guid =
      uefi::GetVariableAs<Guid>(u"FwUpdCapGuid", kUpdateGuidVariableGuid).value_or(kUsualUpdateGuid);
  for (const uefi::CapsuleHob* hob = uefi::NextCapsuleHob(uefi::GetHobList()); hob != nullptr;
       hob = uefi::NextCapsuleHob(&hob->header)) {
    const ByteSpan capsule(reinterpret_cast<const std::byte*>(hob->base), hob->length);
    if (const std::optional<ByteSpan> image = FindBiosImage(capsule, update_guid)) return image;
  }
  return std::nullopt;
}

std::optional<ByteSpan> FindBiosImage(ByteSpan capsule, const Guid& update_guid) {
  const Result<ByteSpan> image = BiosImageIn(capsule, update_guid);
  return image ? std::optional(*image) : std::nullopt;
}

}  // namespace frontend
