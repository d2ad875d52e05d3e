#include "frontend/storage/update_capsule.h"

#include "platform/base/byte_writer.h"
#include "tests/host/support/printers.h"
#include "tests/sim/firmware.h"

namespace frontend {
namespace {

constexpr Guid kUpdateGuid = "A691221B-760A-534C-BC26-9FEC7D54B16E"_guid;
constexpr Guid kOtherUpdateGuid = "11111111-2222-4333-8444-555555555555"_guid;
constexpr Guid kImageGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

Bytes Capsule(const Guid& guid, uint32_t header_size, uint32_t image_size, const Bytes& body = {}) {
  ByteWriter out;
  out.Write(guid);
  for (const uint32_t field : {header_size, 0u, image_size}) out.Write(field);
  out.Append(body);
  return out.Finish();
}

TEST(UpdateCapsule, TheFirstSoundImageIsFoundBehindBrokenOnes) {
  sim::Firmware firmware;
  const Bytes image = Capsule(kImageGuid, 28, 32, Bytes(4));
  for (const Bytes& broken : {
           Bytes(10),                                                  // Shorter than a header.
           Capsule(kUpdateGuid, 0xFFFF'FFF0, 60, image),               // A header larger than the capsule.
           Capsule(kUpdateGuid, 50, 60, image),                        // Too little behind the header.
           Capsule(kUpdateGuid, 28, 56, Capsule(kImageGuid, 28, 29)),  // An image larger than what is left.
           Capsule(kOtherUpdateGuid, 28, 60, image),
       }) {
    firmware.tables.AddCapsule(broken);
  }
  EXPECT_FALSE(FindUpdateCapsule());

  const Bytes later = Capsule(kImageGuid, 28, 28);
  firmware.tables.AddCapsule(Capsule(kUpdateGuid, 28, 56, later));
  EXPECT_EQ(Copy(FindUpdateCapsule().value()), later);

  firmware.variables.SetValue(u"FwUpdCapGuid", "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid, kOtherUpdateGuid);
  EXPECT_EQ(Copy(FindUpdateCapsule().value()), image);
}

}  // namespace
}  // namespace frontend
