#include "boot/passwords/password_encoding.h"
#include "boot/passwords/setup_login.h"
#include "engine/database/build.h"
#include "engine/startup/hooks.h"
#include "engine/variables/indices.h"
#include "tests/host/boot/boot_fixture.h"

namespace boot {
namespace {

using Field = SetupPasswordRecord::Field;

constexpr Guid kSystemAccessGuid = "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid;
constexpr Guid kFailedLoginEvent = "D69240C0-DD40-4F2D-9863-4848DA6E615F"_guid;

// As setup stores it: the text in upper case, padded with zeros.
Field PlainField(TextView text) {
  Field field{};
  CopyInto(field, TextBytes(Text(text)));
  return field;
}

Field EncodedField(TextView text) {
  Field field = PlainField(text);
  EncodePassword(field);
  return field;
}

TEST(PasswordEncoding, IsOneWayAndIgnoresCase) {
  BoardMachine firmware;
  const Field encoded = EncodedField(u"Secret");
  EXPECT_EQ(encoded, EncodedField(u"SECRET"));
  EXPECT_NE(encoded, EncodedField(u"SECRE"));
  EXPECT_NE(encoded, PlainField(u"SECRET"));
  // No trace of the text, not even as a pattern that an exclusive or would leave.
  const Field plain = PlainField(u"SECRET");
  for (size_t offset = 0; offset < plain.size(); offset += 2) {
    EXPECT_NE(*ReadAt<char16_t>(encoded, offset), *ReadAt<char16_t>(plain, offset)) << offset;
  }

  // The salt is this machine's own and out of an operating system's sight.
  const auto* salt = firmware.variables.Find(u"SetupPasswordSalt", kPasswordVariableGuid);
  ASSERT_NE(salt, nullptr);
  EXPECT_EQ(salt->attributes, uefi::kPersistentPrivate);
  EXPECT_EQ(salt->data.size(), 32u);

  for (const size_t size : {0, 1}) {
    Bytes tiny(size, std::byte{'a'});
    EncodePassword(tiny);
    EXPECT_EQ(tiny, Bytes(size, std::byte{'a'}));
  }
}

TEST(PasswordEncoding, EitherStoredFormMatchesAndNoPasswordMatchesNothing) {
  BoardMachine firmware;
  EXPECT_TRUE(IsStoredPassword(u"abc", PlainField(u"ABC")));
  EXPECT_TRUE(IsStoredPassword(u"aBc", EncodedField(u"abc")));
  EXPECT_FALSE(IsStoredPassword(u"abcd", EncodedField(u"abc")));
  EXPECT_FALSE(IsStoredPassword(u"", Field{}));
  EXPECT_FALSE(IsStoredPassword(u"", EncodedField(u"abc")));
}

class PasswordTest : public BootTest {
 protected:
  void Install(const Field& user, const Field& administrator) {
    firmware.variables.SetValue(kPasswordVariableName, kPasswordVariableGuid,
                                SetupPasswordRecord{user, administrator, PostScreenStyle::kText},
                                uefi::kPersistentPrivate);
  }

  // Starts the driver, whose POST screen asks at once.
  sim::Ending PowerOn(const sim::Steps& steps) {
    return firmware.Run([this] { EXPECT_OK(firmware.PowerOn()); }, steps);
  }

  std::optional<uint8_t> SystemAccess() {
    return firmware.variables.GetValue<uint8_t>(u"SystemAccess", kSystemAccessGuid);
  }
};

struct LoginCase {
  const char16_t* typed;
  AccessLevel level;
  uint8_t system_access;
};
class PostLoginTest : public PasswordTest, public testing::WithParamInterface<LoginCase> {};

TEST_P(PostLoginTest, TheUsersPasswordRestrictsOnlyWhereAnAdministratorHasOne) {
  Install(PlainField(u"USER"), EncodedField(u"admin"));
  EXPECT_EQ(PowerOn({GetParam().typed, sim::kEnter}), sim::Ending::kReturned);
  EXPECT_EQ(State().post_access_level, GetParam().level);
  EXPECT_EQ(SystemAccess(), GetParam().system_access);
}
INSTANTIATE_TEST_SUITE_P(Boot, PostLoginTest,
                         testing::Values(LoginCase{u"user", AccessLevel::kRestricted, 1},
                                         LoginCase{u"ADMIN", AccessLevel::kFull, 0}));

TEST_F(PasswordTest, AloneTheUsersPasswordGivesFullAccess) {
  Install(EncodedField(u"abc"), {});
  EXPECT_EQ(PowerOn({u"ABC", sim::kEnter}), sim::Ending::kReturned);
  EXPECT_EQ(State().post_access_level, AccessLevel::kFull);
  EXPECT_EQ(SystemAccess(), 0);
}

TEST_F(PasswordTest, EscapeCostsNoTryAndThreeWrongOnesHalt) {
  Install(PlainField(u"ABC"), {});
  const auto told_once = [&] { EXPECT_TRUE(firmware.console.Shows(u"Invalid Password")); };
  EXPECT_EQ(
      PowerOn({u"x", sim::kEscape, u"y", sim::kEnter, told_once, sim::kEnter, sim::kEscape, u"z", sim::kEnter,
               sim::kEnter, u"w", sim::kEnter, sim::Wait(std::chrono::minutes(1)), u"abc", sim::kEnter, sim::Pause()}),
      sim::Ending::kPaused);
  EXPECT_EQ(State().post_access_level, AccessLevel::kNone);
  EXPECT_EQ(firmware.handles.TimesInstalled(kFailedLoginEvent), 1u);
  EXPECT_FALSE(SystemAccess());
}

TEST_F(PasswordTest, AnAdministratorAloneIsAskedForOnlyOnEnteringSetup) {
  Install({}, PlainField(u"ADMIN"));
  EXPECT_EQ(PowerOn({}), sim::Ending::kReturned);
  EXPECT_EQ(State().post_access_level, AccessLevel::kNone);
  EXPECT_FALSE(firmware.console.Shows(u"Enter Password"));

  // As the front end does before it shows setup. An empty entry equals the empty user field, and is refused.
  const auto enter_setup = [] { engine::CallHooks(engine::kHookBeforeSetup); };
  EXPECT_EQ(firmware.Run(enter_setup, {sim::kEnter, sim::kEnter, u"admin", sim::kEnter}), sim::Ending::kReturned);
  EXPECT_EQ(State().post_access_level, AccessLevel::kFull);
  EXPECT_EQ(SystemAccess(), 0);
  EXPECT_EQ(firmware.Run(enter_setup), sim::Ending::kReturned);  // Once is enough.
}

// Where the operating system can write the record, it could choose the passwords; such a record is none, and the
// next write puts one of ours in its place.
TEST_F(PasswordTest, ARecordWithOtherAttributesCountsAsNone) {
  firmware.variables.SetValue(kPasswordVariableName, kPasswordVariableGuid,
                              SetupPasswordRecord{PlainField(u"ABC"), {}, PostScreenStyle::kText},
                              uefi::kPersistentPublic);
  EXPECT_EQ(PowerOn({}), sim::Ending::kReturned);
  EXPECT_FALSE(firmware.console.Shows(u"Enter Password"));

  ASSERT_OK(engine::ReloadSetupData());
  const auto* stored = firmware.variables.Find(kPasswordVariableName, kPasswordVariableGuid);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->attributes, uefi::kPersistentPrivate);
  EXPECT_TRUE(IsAllZero(ByteSpan(stored->data).first(engine::kPasswordFieldsSize)));
}

TEST_F(PasswordTest, WithoutPasswordsNobodyIsAsked) {
  EXPECT_EQ(PowerOn({}), sim::Ending::kReturned);
  EXPECT_EQ(firmware.Run([] { engine::CallHooks(engine::kHookBeforeSetup); }), sim::Ending::kReturned);
  EXPECT_FALSE(firmware.console.Shows(u"Enter Password"));
  EXPECT_EQ(State().post_access_level, AccessLevel::kFull);
}

}  // namespace
}  // namespace boot
