#include "boot/setup/saving.h"

#include <set>

#include "boot/options/option_lists.h"
#include "boot/setup/option_deletion.h"
#include "boot/setup/reloading.h"
#include "engine/database/build.h"
#include "engine/setup_flags.h"
#include "engine/variables/cache.h"
#include "engine/variables/indices.h"
#include "tests/host/boot/boot_fixture.h"

namespace boot {
namespace {

using engine::kBootOrderVariable;

// Three options in the order 1, 2, 3, with setup open on them.
class SavingTest : public BootTest {
 protected:
  void SetUp() override {
    for (const uint16_t number : {1, 2, 3}) AddLoader(number);
    SetNumbers(u"BootOrder", {1, 2, 3});
    StartDriver();
    Restart();
    ASSERT_OK(engine::ReloadSetupData());
  }

  // What the next boot does before anyone may open setup.
  void Restart() {
    BuildBootOptionLists();
    ASSERT_OK(engine::LoadVariableCache());
  }

  // The steps answer the message that a failed save shows.
  Status Save(const sim::Steps& steps = {}) {
    Status status = Status::kNotStarted;
    EXPECT_EQ(firmware.Run([&] { status = SaveAllSetupVariables(); }, steps), sim::Ending::kReturned);
    return status;
  }

  uint32_t Attributes(uint16_t number) {
    const auto option = firmware.variables.Get(Format(u"Boot%04X", number), uefi::kGlobalVariableGuid);
    return option ? *ReadAt<uint32_t>(*option, 0) : 0xFFFF'FFFF;
  }

  std::vector<uint16_t> CachedOrder() {
    std::vector<uint16_t> order;
    const Bytes cached = engine::CopyCachedVariable(kBootOrderVariable);
    for (size_t offset = 0; offset < cached.size(); offset += 2) order.push_back(*ReadAt<uint16_t>(cached, offset));
    return order;
  }
};

TEST_F(SavingTest, ADisabledOptionLosesItsActiveBitAndGoesLast) {
  ASSERT_OK(engine::SetVariableValue(kBootOrderVariable, 0, BootPlaceholder()));
  EXPECT_THAT(CachedOrder(), ElementsAre(2, 3, BootPlaceholder()));
  EXPECT_OK(Save());
  EXPECT_EQ(Attributes(1) & kActiveOption, 0u);
  EXPECT_EQ(Attributes(2) & kActiveOption, kActiveOption);
  EXPECT_THAT(GetNumbers(u"BootOrder"), ElementsAre(2, 3, 1));

  Restart();
  EXPECT_THAT(GetNumbers(u"BootOrder"), ElementsAre(2, 3, 1));
  EXPECT_THAT(CachedOrder(), ElementsAre(2, 3, BootPlaceholder()));
}

TEST_F(SavingTest, ADeletedOptionStaysGoneAfterARestart) {
  Status deleted = Status::kNotStarted;
  const auto told = [&] { EXPECT_TRUE(firmware.console.Shows(u"Boot Option Deleted Successfully")); };
  EXPECT_EQ(firmware.Run([&] { deleted = DeleteBootOption(2); }, {told, sim::kEnter}), sim::Ending::kReturned);
  EXPECT_OK(deleted);
  EXPECT_OK(Save());
  EXPECT_EQ(Attributes(2), 0xFFFF'FFFFu);
  EXPECT_THAT(GetNumbers(u"BootOrder"), ElementsAre(1, 3));

  Restart();
  EXPECT_EQ(FindBootOption(2), nullptr);
  EXPECT_THAT(GetNumbers(u"BootOrder"), ElementsAre(1, 3));
}

// The store's names know case; another program may have written the option again under its own spelling.
TEST_F(SavingTest, ADeletedOptionGoesUnderEverySpellingOfItsNumber) {
  const Bytes option = *firmware.variables.Get(u"Boot0002", uefi::kGlobalVariableGuid);
  for (const TextView name : {u"boot0002", u"BOOT0002"})
    firmware.variables.Set(name, uefi::kGlobalVariableGuid, option);
  Restart();
  EXPECT_EQ(firmware.Run([] { Discard(DeleteBootOption(2)); }, {sim::kEnter}), sim::Ending::kReturned);
  EXPECT_OK(Save());
  for (const TextView name : {u"Boot0002", u"boot0002", u"BOOT0002"}) {
    EXPECT_FALSE(firmware.variables.Has(name, uefi::kGlobalVariableGuid)) << Narrow(name);
  }

  Restart();
  EXPECT_EQ(FindBootOption(2), nullptr);
  EXPECT_THAT(GetNumbers(u"BootOrder"), ElementsAre(1, 3));
}

TEST_F(SavingTest, LoadingDefaultsKeepsThePasswords) {
  SetupPasswordRecord passwords{.post_screen = PostScreenStyle::kScaledLogo};
  passwords.user.fill(std::byte{0xA5});
  passwords.administrator.fill(std::byte{0x5A});
  ASSERT_OK(engine::SetVariableValue(engine::kPasswordVariable, 0, passwords));
  LoadDefaultValues(engine::StandardDefaults());
  EXPECT_EQ(engine::CopyCachedVariable(engine::kPasswordVariable), Copy(BytesOf(passwords)));
  EXPECT_OK(Save());
  EXPECT_EQ(firmware.variables.Get(kPasswordVariableName, kPasswordVariableGuid), Copy(BytesOf(passwords)));
}

TEST_F(SavingTest, ARefusedWriteIsReportedAndTheOthersAreStillMade) {
  // Unchanged values are not written again.
  ASSERT_OK(engine::SetVariableValue(engine::kTimeoutVariable, 0, uint16_t{7}));
  ASSERT_OK(engine::SetVariableValue(engine::kSetupVariable, 100, uint8_t{0x5A}));
  firmware.variables.writes.clear();
  ASSERT_OK(Save());
  std::set<Text> written;
  for (const auto& write : firmware.variables.writes) written.insert(write.name);
  // The board counts the saves; that is no setting, and a count that is lost loses none.
  written.erase(u"SetUpdateCountVar");
  EXPECT_TRUE(written.contains(u"Timeout") && written.contains(u"Setup"));

  for (const Text& refused : written) {
    firmware.variables.writes.clear();
    firmware.variables.RefuseWrites(refused);
    const auto told = [&] { EXPECT_TRUE(firmware.console.Shows(u"(EFI_DEVICE_ERROR).")) << Narrow(refused); };
    EXPECT_EQ(Save({told, sim::kEnter}), Status::kDeviceError) << Narrow(refused);
    std::set<Text> others;
    for (const auto& write : firmware.variables.writes) others.insert(write.name);
    others.erase(u"SetUpdateCountVar");
    others.insert(refused);
    EXPECT_EQ(others, written) << Narrow(refused);
    firmware.variables.StopRefusing();
  }
}

TEST_F(SavingTest, PreviousValuesUndoEditsAndDeletionsAndKeepAResetOnlyAfterASave) {
  ASSERT_OK(engine::SetVariableValue(kBootOrderVariable, 0, BootPlaceholder()));
  EXPECT_EQ(firmware.Run([] { Discard(DeleteBootOption(3)); }, {sim::kEnter}), sim::Ending::kReturned);
  for (const bool saved : {false, true}) {
    engine::Flags().reset_requested = true;
    engine::Flags().saved_since_setup_entry = saved;
    LoadPreviousValues();
    EXPECT_EQ(engine::Flags().reset_requested, saved);
  }
  EXPECT_THAT(CachedOrder(), ElementsAre(1, 2, 3));
  ASSERT_NE(FindBootOption(3), nullptr);
  EXPECT_OK(Save());
  EXPECT_THAT(GetNumbers(u"BootOrder"), ElementsAre(1, 2, 3));
  EXPECT_EQ(Attributes(1) & kActiveOption, kActiveOption);
}

}  // namespace
}  // namespace boot
