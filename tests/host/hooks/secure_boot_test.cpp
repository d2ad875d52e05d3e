// How the Secure Boot key databases are rated for setup's security page.
#include "boot/hooks/board_variables.h"
#include "boot/hooks/secure_boot_state.h"
#include "boot/hooks/signature_lists.h"
#include "platform/base/byte_writer.h"
#include "tests/host/support/board_machine.h"
#include "tests/host/support/printers.h"

namespace boot {
namespace {

using sim::Join;

constexpr Guid kImageSecurityGuid = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;
constexpr size_t kListHeaderSize = 28;

// `count` signatures of `size` bytes each, owner included; `cut` bytes short of the last one's end.
Bytes List(size_t count, uint32_t size = 48, const Guid& type = kX509Signature, size_t cut = 0,
           uint32_t header_size = 0) {
  ByteWriter list;
  list.Write(type);
  list.Write(static_cast<uint32_t>(kListHeaderSize + count * size - cut));
  list.Write(header_size);
  list.Write(size);
  for (size_t i = 0; i < count * size - cut; ++i) list.Write(static_cast<uint8_t>(i));
  return list.Finish();
}

TEST(SignatureLists, CountEverySignatureOfEveryWholeList) {
  const auto lists = ParseSignatureLists(Join(
      {List(1, 0x2E4, kX509Signature, 0x2E4 - (0x300 - kListHeaderSize)), List(3, 48, kRsa2048Signature), Bytes(20)}));
  ASSERT_TRUE(lists);
  ASSERT_EQ(lists->size(), 2u);
  EXPECT_EQ((*lists)[0].count, 1u);
  EXPECT_EQ((*lists)[0].size, 0x300u);
  EXPECT_EQ((*lists)[1].count, 3u);
  EXPECT_EQ((*lists)[1].offset, 0x300u);
  EXPECT_EQ((*lists)[1].first_signature.size(), 48u - sizeof(Guid));

  const Bytes malformed[] = {
      {},
      Bytes(kListHeaderSize - 1),
      List(1, 0),             // Would never step on.
      List(1, sizeof(Guid)),  // Owners without signatures.
      List(1, 48, "11111111-2222-3333-4444-555555555555"_guid),
      List(1, 48, kX509Signature, 0, 4),    // A header of its own.
      List(1, 48, kX509Signature, 48 - 1),  // Shorter than its one signature.
      List(0x2'0000 / 48 + 1),              // Too large for a key database.
      Join({List(2), List(1, 0)}),          // A good list does not excuse a bad one.
  };
  for (const Bytes& each : malformed) {
    EXPECT_EQ(ParseSignatureLists(each).status(), Status::kSecurityViolation) << &each - malformed;
  }
}

class SecureBootStateTest : public testing::Test {
 protected:
  SecureBootStateTest() { EXPECT_OK(firmware.PowerOn()); }

  void Set(TextView name, const Guid& guid, const Bytes& value) {
    firmware.variables.Set(name, guid, value, uefi::kPersistentPublic);
  }

  std::optional<Bytes> States() { return firmware.variables.Get(u"SecureVarPresent", kSecureBootSetupGuid); }

  support::BoardMachine firmware;
};

TEST_F(SecureBootStateTest, EachDatabaseIsComparedWithItsDefault) {
  const Bytes defaults = Join({List(2), List(1, 64, kRsa2048Signature)});
  Set(u"dbx", kImageSecurityGuid, List(1));  // No default to compare with.
  Set(u"db", kImageSecurityGuid, defaults);
  Set(u"dbDefault", uefi::kGlobalVariableGuid, defaults);
  Set(u"KEK", uefi::kGlobalVariableGuid, Join({List(3, 32), defaults}));
  Set(u"KEKDefault", uefi::kGlobalVariableGuid, defaults);
  Set(u"PK", uefi::kGlobalVariableGuid, List(1));
  Set(u"PKDefault", uefi::kGlobalVariableGuid, List(2));  // Larger than the database.
  EXPECT_OK(UpdateSecureBootState());
  enum : uint8_t { kAbsent, kPresent, kDefault, kDefaultAndMore };
  EXPECT_EQ(States(), MakeBytes({kPresent, kAbsent, kAbsent, kDefault, kDefaultAndMore, kPresent}));
}

TEST_F(SecureBootStateTest, AMalformedDatabaseLeavesTheRatingsAlone) {
  Set(u"db", kImageSecurityGuid, List(1));
  const auto before = States();
  Set(u"KEK", uefi::kGlobalVariableGuid, List(0x2'0000 / 48 + 1));
  EXPECT_EQ(UpdateSecureBootState(), Status::kSecurityViolation);
  EXPECT_EQ(States(), before);
}

}  // namespace
}  // namespace boot
