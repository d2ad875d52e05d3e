#include "engine/hii/config_strings.h"
#include "engine/variables/defaults.h"
#include "engine/variables/nvar_store.h"
#include "engine/variables/orders.h"
#include "engine/variables/user_defaults.h"
#include "platform/uefi/legacy_bios.h"
#include "platform/uefi/protocols.h"
#include "tests/host/engine/engine_fixture.h"

namespace engine {
namespace {

using support::kEngineVariableGuid;
using Order = std::vector<uint16_t>;

constexpr uint16_t kA = 1, kB = 2, kC = 3, kOff = 0xFFFE;

Bytes Words(const Order& words) { return Copy(std::as_bytes(std::span(words))); }
Bytes Group(uint32_t type, const Order& devices) {
  return All({sim::ValueBytes(type), Words({static_cast<uint16_t>(2 + 2 * devices.size())}), Words(devices)});
}

class Variables : public EngineTest, protected BootManager {
 protected:
  Variables() { AttachBootManager(this); }
  ~Variables() override { AttachBootManager(nullptr); }

  LoadOptionSummary SummarizeOptions(LoadOptionKind) const override { return options; }
  std::optional<LegacyGroupExtent> CurrentLegacyGroup() const override { return group; }
  bool IsPastSetupEntry() const override { return past_setup_entry; }

  // As setup writes them: the passwords out of the operating system's reach.
  void Store(VariableIndex index, const Bytes& value) {
    const uint32_t attributes = index == kPasswordVariable ? uefi::kPersistentPrivate : uefi::kPersistentPublic;
    machine.variables.Set(VariableList()[index].name, VariableList()[index].guid, value, attributes);
  }
  std::optional<Bytes> Stored(VariableIndex index) {
    return machine.variables.Get(VariableList()[index].name, VariableList()[index].guid);
  }

  LoadOptionSummary options{0, kOff, {}};
  std::optional<LegacyGroupExtent> group;
  bool past_setup_entry = false;
};

TEST_F(Variables, SlicesStayInTheCacheAndShortValuesAreExtended) {
  Store(kSetupVariable, MakeBytes({1, 2}));
  Store(kTimeoutVariable, MakeBytes({3}));
  ASSERT_OK(LoadVariableCache());
  EXPECT_EQ(CopyCachedVariable(kSetupVariable), MakeBytes({1, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(GetVariableValue<uint32_t>(kTimeoutVariable, 7).value_or(1), 0u);
  EXPECT_EQ(GetVariableValue<uint8_t>(kPasswordVariable).status(), Status::kInvalidParameter);

  ASSERT_OK(SetVariableValue<uint8_t>(kBootNowCountVariable, 0, 9));
  EXPECT_FALSE(Flags().setup_values_changed);
  ASSERT_OK(SetVariableValue<uint8_t>(kTimeoutVariable, 2, 9));
  EXPECT_TRUE(Flags().setup_values_changed);
  EXPECT_EQ(CopyCachedVariable(kTimeoutVariable), MakeBytes({3, 0, 9}));
  EXPECT_EQ(Stored(kTimeoutVariable), MakeBytes({3}));
}

TEST_F(Variables, TheLanguageIsAPositionInTheListAndIsStoredAtOnce) {
  machine.variables.Set(u"PlatformLangCodes", uefi::kGlobalVariableGuid, sim::TerminatedBytes("en-US;zh-cht;chs"));
  Store(kLanguageVariable, sim::TerminatedBytes("zh-cht"));
  ASSERT_OK(LoadVariableCache());
  EXPECT_EQ(GetVariableValue<uint16_t>(kLanguageVariable).value_or(9), 1);
  ASSERT_OK(SetVariableValue<uint8_t>(kLanguageVariable, 0, 2));
  EXPECT_EQ(SetVariableValue<uint16_t>(kLanguageVariable, 0, 3), Status::kInvalidParameter);
  EXPECT_EQ(Stored(kLanguageVariable), sim::TerminatedBytes("chs"));
}

TEST_F(Variables, AChoiceRearrangesTheBootOrder) {
  struct Row {
    Order before;
    size_t position;
    uint16_t choice;
    Order after;
  };
  const Row rows[] = {
      {{kA, kB, kC, kOff}, 0, kOff, {kB, kC, kOff, kOff}},
      {{kA, kB, kOff, kOff}, 3, kA, {kB, kA, kOff, kOff}},
      {{kA, kOff, kOff, kOff}, 3, kC, {kA, kC, kOff, kOff}},
      {{kA, kB, kC, kOff}, 0, kC, {kC, kB, kA, kOff}},
      {{kA}, 2, kB, {kA, kB, kOff, kOff}},
      {{kA, kB, kC, kOff}, 4, kA, {kA, kB, kC, kOff}},
  };
  options.count = 4;
  for (const Row& row : rows) {
    Store(kBootOrderVariable, Words(row.before));
    ASSERT_OK(LoadVariableCache());
    EXPECT_EQ(IsOk(SetVariableValue(kBootOrderVariable, 2 * row.position, row.choice)), row.position < options.count);
    EXPECT_EQ(CopyCachedVariable(kBootOrderVariable), Words(row.after)) << "row " << &row - rows;
  }
}

TEST_F(Variables, DisabledEntriesReadAsPlaceholdersAndALegacyGroupKeepsToItself) {
  options.disabled = {kB};
  Store(kBootOrderVariable, Words({kA, kB}));
  const Bytes overlong = All({sim::ValueBytes(uint32_t{6}), Words({40, 0xFF07})});
  Store(kLegacyDevOrderVariable, All({Group(1, {5}), Group(2, {kA, kB, 0xFF03}), overlong}));
  ASSERT_OK(LoadVariableCache());
  EXPECT_EQ(CopyCachedVariable(kBootOrderVariable), Words({kA, kOff}));

  group = {.offset = 8, .device_count = 3};
  ASSERT_OK(SetVariableValue(kLegacyDevOrderVariable, 8 + 6, kOff));
  EXPECT_EQ(SetVariableValue(kLegacyDevOrderVariable, 6, kA), Status::kInvalidParameter);
  EXPECT_EQ(CopyCachedVariable(kLegacyDevOrderVariable), All({Group(1, {5}), Group(2, {kB, kOff, kOff}), overlong}));
}

TEST_F(Variables, TheDefaultLegacyOrderFollowsTheStoredGroups) {
  uefi::LegacyBiosProtocol legacy{};
  legacy.GetBbsInfo =
      sim::Efi([](auto*, uint16_t*, uefi::HddInfo**, uint16_t*, uefi::BbsEntry**) { return Status::kSuccess; });
  uefi::Handle handle = nullptr;
  ASSERT_OK(uefi::InstallProtocol(handle, legacy));
  const Bytes current = All({Group(3, {4}), Group(2, {kB, kA})});
  machine.variables.Set(u"LegacyDevOrder", "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid, current);

  EXPECT_EQ(MatchDefaultLegacyDevOrder(All({Group(2, {kA, kB}), Group(3, {4})})),
            All({Group(3, {4}), Group(2, {kA, kB})}));
  EXPECT_EQ(MatchDefaultLegacyDevOrder(All({Group(2, {kA, kB}), Group(6, {4})})), current);
  EXPECT_EQ(MatchDefaultLegacyDevOrder(Group(2, {kA, kB})), Bytes());
}

constexpr int kLast = 0xFF'FFFF;
constexpr int kNamed = 0x82;  // Valid, with an ASCII name and a GUID index.
constexpr int kLater = 0x88;
constexpr int kExtended = 0x10;

Bytes Nvar(int flags, int next, const Bytes& body) {
  const int size = 10 + static_cast<int>(body.size());
  return All({MakeBytes({'N', 'V', 'A', 'R', size, 0, next, next >> 8, next >> 16, flags}), body});
}
Bytes Named(std::string_view name, const Bytes& data, int guid_index = 0) {
  return All({MakeBytes({guid_index}), sim::TerminatedBytes(name), data});
}
// A later version of one byte with a checksum, 15 bytes long.
Bytes Checksummed(int value, int next, int error = 0) {
  const int flags = kLater | kExtended;
  return Nvar(flags, next, MakeBytes({value, 1, error - (value + 1 + 4 + 15 + flags), 4, 0}));
}

TEST(NvarStoreTest, GivesTheLastGoodValueAndDistrustsTheRest) {
  const Bytes one = MakeBytes({1});
  const Bytes first = Nvar(kNamed, 14, Named("A", one));
  const Bytes wide = All({sim::ValueBytes(kEngineVariableGuid), sim::TerminatedBytes(u"A"), one});
  const std::tuple<const char*, Bytes, std::optional<Bytes>> cases[] = {
      {"three versions", All({first, Checksummed(2, 15), Checksummed(3, kLast)}), MakeBytes({3})},
      {"a damaged last version", All({first, Checksummed(2, 15), Checksummed(3, kLast, 1)}), MakeBytes({2})},
      {"a UCS-2 name after a deleted record", All({Nvar(0x02, kLast, Named("A", {})), Nvar(0x84, kLast, wide)}), one},
      {"a longer name", Nvar(kNamed, kLast, Named("AB", one)), std::nullopt},
      {"a GUID index before the image", Nvar(kNamed, kLast, Named("A", one, 200)), std::nullopt},
      {"a name without an end", Nvar(kNamed, kLast, MakeBytes({0, 'A'})), std::nullopt},
      {"an oversized extended header", Nvar(kNamed | kExtended, kLast, Named("A", MakeBytes({0, 99, 0}))),
       std::nullopt},
      {"a link into itself", Nvar(kNamed, 0, Named("A", one)), std::nullopt},
  };
  for (const auto& [what, records, expected] : cases) {
    const Bytes image = All({records, sim::ValueBytes(kEngineVariableGuid)});
    const auto found = NvarStore(image).NvarGetVariable(u"A", kEngineVariableGuid);
    EXPECT_EQ(found ? std::optional(Copy(*found)) : std::nullopt, expected) << what;
  }
}

Bytes PasswordRecord(int fill, int flag) { return All({Bytes(80, static_cast<std::byte>(fill)), MakeBytes({flag})}); }

TEST_F(Variables, PlatformDefaultsOverrideTheFormsButNeverThePasswords) {
  Store(kPasswordVariable, PasswordRecord(0x11, 0));
  const Bytes image = All({Nvar(kNamed, kLast, Named("Passwords", PasswordRecord(0x22, 1))),
                           Nvar(kNamed, kLast, Named("Setup", MakeBytes({7}))), sim::ValueBytes(kEngineVariableGuid)});
  machine.variables.Set(u"StdDefaults", "4599D26F-1A11-49B8-B91F-858745CFF824"_guid, image);
  Enter(FormSet(
      {EfiVarStore(kStore, "Setup", 8, kEngineVariableGuid), Form(1, {Checkbox({1, 0}, 3), Checkbox({2, 1}, 3)})}));

  EXPECT_EQ(StandardDefaults()[kPasswordVariable], PasswordRecord(0x11, 1));
  EXPECT_EQ(ManufacturingDefaults()[kSetupVariable], MakeBytes({1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(CopyCachedVariable(kSetupVariable), MakeBytes({7, 1, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Variables, UserDefaultsFindMovedVariablesAndLeavePasswordsOut) {
  sim::FormDriver earlier;
  Publish(earlier, FormSet({VarStore(kStore, "Earlier", 1), Form(1, {})}, kOtherGuid));
  Store(kPasswordVariable, PasswordRecord(0x11, 1));
  Store(kDriveSecurityVariable, Bytes(8, std::byte{0x11}));
  const Bytes forms = Forms({Form(1, {Numeric({1})})});
  Enter(forms);
  ASSERT_OK(Change(1, 42));
  ASSERT_OK(SaveUserDefaults());
  Bytes packed = *Stored(kUserDefaultsVariable);
  EXPECT_EQ(AsciiView(packed).find("\x11\x11\x11\x11\x11"), std::string_view::npos);

  earlier.Withdraw();
  Store(kPasswordVariable, PasswordRecord(0x33, 0));
  ASSERT_OK(WriteAt(packed, 0, UINT32_MAX));
  Store(kUserDefaultsVariable, packed);
  Enter(forms);
  RestoreUserDefaults();
  EXPECT_EQ(Byte(1), 42);
  EXPECT_EQ(CopyCachedVariable(kPasswordVariable), PasswordRecord(0x33, 1));
  EXPECT_TRUE(Flags().reset_requested);
}

// Each read of a store through its driver takes the platform milliseconds.
TEST_F(Variables, AnEntryReadsADriversStoreOnceForTheDefaultsAndTheCache) {
  past_setup_entry = true;
  driver.blocks[u"Settings"] = MakeBytes({4, 0, 0, 0, 0, 0, 0, 0});
  Enter(Forms({Form(1, {Numeric({1})})}));
  EXPECT_EQ(driver.extracted.size(), 1u);
  EXPECT_EQ(Byte(1), 4);

  // Again with the cache loaded: the value is read anew, but once.
  driver.blocks[u"Settings"] = MakeBytes({5, 0, 0, 0, 0, 0, 0, 0});
  driver.extracted.clear();
  ASSERT_OK(ReloadSetupData());
  EXPECT_EQ(driver.extracted.size(), 1u);
  EXPECT_EQ(Byte(1), 5);
}

TEST_F(Variables, ConfigurationStringsAreExact) {
  driver.blocks = {{u"Setup", MakeBytes({1, 2, 3, 0xAB})}};
  Enter(FormSet({VarStore(kStore, "Setup", 4), Form(1, {Numeric({1})})}));
  ASSERT_OK(SaveAll());
  ASSERT_EQ(driver.routed.size(), 1u);
  EXPECT_THAT(
      Narrow(driver.routed.front()),
      testing::MatchesRegex("GUID=1d1c1b1a111122428333444455556666&NAME=00530065007400750070&PATH=[0-9a-f]+7fff0400"
                            "&OFFSET=0&WIDTH=4&VALUE=AB030201"));
  EXPECT_EQ(ValidateConfigResponse(u"GUID=0&PATH=0&NAME=0&A=1", true), Status::kNotFound);
}

}  // namespace
}  // namespace engine
