// The variables that a running operating system can write, each in turn missing, empty, short, long or random: the
// machine still boots, and setup still opens.
#include <random>

#include "boot/post/post_service.h"
#include "boot/state.h"
#include "engine/front_end.h"
#include "forms/board.h"
#include "gui/render/desktop.h"
#include "platform/base/byte_writer.h"
#include "platform/base/hex.h"
#include "platform/uefi/key_code.h"
#include "tests/host/support/board_machine.h"
#include "tests/host/support/load_options.h"
#include "tests/host/support/printers.h"
#include "tests/sim/device_paths.h"

namespace frontend {
namespace {

using namespace std::chrono_literals;
using uefi::kGlobalVariableGuid;

// The loader's option number is its PCI device's too.
constexpr uint16_t kLoader = 1;
constexpr uint8_t kLoaderFunction = 7;
constexpr uint8_t kConsoleDevice = 2;

Bytes Numbers(std::initializer_list<uint16_t> numbers) {
  ByteWriter out;
  for (const uint16_t number : numbers) out.Write(number);
  return out.Finish();
}

Bytes Number64(uint64_t value) { return Copy(BytesOf(value)); }

// F12 for the loader's option.
Bytes HotKey() {
  constexpr uint32_t kOneKey = 1u << 30;
  ByteWriter out;
  out.Write(kOneKey);
  out.Write(uint32_t{0});
  out.Write(kLoader);
  out.Write(uefi::InputKey{uefi::kScanF12, 0});
  return out.Finish();
}

Bytes ConsolePath() { return sim::PciPath(kConsoleDevice, 0); }

struct Target {
  const char16_t* name;
  Guid guid;
  // What an operating system would write, for a variable that the machine does not hold when it starts.
  Bytes (*well_formed)() = nullptr;
  // The option of the only loader: without it there is nothing to boot, and setup opens instead.
  bool loader_option = false;
};

constexpr Guid kUpdateCountGuid = "81C76078-BFDE-4368-9790-570914C01A65"_guid;
constexpr Guid kEventLogGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;
constexpr Guid kCmosFlagGuid = "C89DC9C7-5105-472C-A743-B1621E142B41"_guid;

// Those of the global variables that an operating system may write, and every variable of the board's and of ours
// with run-time access. The others with run-time access are the firmware's to set, and read-only once it has booted.
const Target kTargets[] = {
    {u"BootOrder", kGlobalVariableGuid},
    {u"Boot0001", kGlobalVariableGuid, nullptr, /*loader_option=*/true},
    {u"BootNext", kGlobalVariableGuid, [] { return Numbers({kLoader}); }},
    {u"Key0000", kGlobalVariableGuid, HotKey},
    {u"DriverOrder", kGlobalVariableGuid, [] { return Numbers({1}); }},
    {u"PlatformLang", kGlobalVariableGuid},
    {u"OsIndications", kGlobalVariableGuid, [] { return Number64(0); }},
    {u"Timeout", kGlobalVariableGuid},
    {u"ConIn", kGlobalVariableGuid, ConsolePath},
    {u"ConOut", kGlobalVariableGuid, ConsolePath},
    {u"ErrOut", kGlobalVariableGuid, ConsolePath},
    {board_forms::kSetup.name, board_forms::kSetup.guid},
    {board_forms::kLegacyDevOrder.name, board_forms::kLegacyDevOrder.guid, [] { return Numbers({0}); }},
    {board_forms::kMonitoredSensors.name, board_forms::kMonitoredSensors.guid},
    {board_forms::kTuning.name, board_forms::kTuning.guid},
    {board_forms::kZeFan.name, board_forms::kZeFan.guid},
    {board_forms::kZeFanConfig.name, board_forms::kZeFanConfig.guid},
    {board_forms::kSetupLedData.name, board_forms::kSetupLedData.guid},
    {board_forms::kNetworkStackVar.name, board_forms::kNetworkStackVar.guid},
    {u"SetUpdateCountVar", kUpdateCountGuid, [] { return Numbers({1}); }},
    {u"BiosEventLog", kEventLogGuid, [] { return Copy(std::as_bytes(std::span(u"Changed"))); }},
    {u"CMOSfailflag", kCmosFlagGuid, [] { return Copy(BytesOf(uint8_t{0})); }},
};

enum class Damage { kMissing, kEmpty, kShort, kLong, kRandom };
constexpr Damage kDamages[] = {Damage::kMissing, Damage::kEmpty, Damage::kShort, Damage::kLong, Damage::kRandom};
constexpr const char* kDamageNames[] = {"Missing", "Empty", "Short", "Long", "Random"};

// Well past any record of ours, and odd, so that no count of wide characters or numbers fits it.
constexpr size_t kLongTail = 4097;
constexpr size_t kLongestRandom = 64;

// Longer than the wait for a hot key that the machine falls back on.
constexpr sim::Duration kPatience = 60s;

using Case = std::tuple<Target, Damage>;

// The board with one loader to boot, which takes the machine over at once.
void PrepareMachine(support::BoardMachine& machine, bool& loader_started) {
  machine.StartBoard();
  machine.images.Place(sim::PciPath(kLoader, kLoaderFunction), machine.images.Program("loader", [&](uefi::Handle) {
    loader_started = true;
    GetHardware().Halt();
    return Status::kSuccess;
  }));
  support::SetBootOption(kLoader, support::LoadOptionBytes(u"Loader", sim::PciPath(kLoader, kLoaderFunction)));
  support::SetNumbers(u"BootOrder", {kLoader});
  support::SetNumbers(u"Timeout", {0});
}

// Runs the boot flow until the loader has the machine or setup has the screen, for no longer than a patient user.
sim::Ending Boot(support::BoardMachine& machine) {
  EXPECT_OK(machine.PowerOn());
  sim::Ending ending = machine.Start([] { Discard(boot::PostService().RunBootFlow()); });
  const sim::Duration give_up = machine.clock.Now() + kPatience;
  while (ending == sim::Ending::kPaused && !gui::CDesktop::Exists() && machine.clock.Now() < give_up) {
    ending = machine.Play({});
  }
  return ending;
}

class OsVariables : public testing::TestWithParam<Case> {
 protected:
  OsVariables() {
    PrepareMachine(machine, loader_started_);
    Spoil();
  }

  // What the operating system left behind.
  void Spoil() {
    const auto& [target, damage] = GetParam();
    const sim::Variables::Variable* stored = machine.variables.Find(target.name, target.guid);
    const uint32_t attributes = stored ? stored->attributes : uefi::kPersistentPublic;
    if (!stored && !target.well_formed) sim::Fail("nothing to spoil in " + sim::Utf8(target.name));
    Bytes value = stored ? stored->data : target.well_formed();
    std::mt19937 random(value.size());
    const auto random_byte = [&] { return static_cast<std::byte>(random()); };
    switch (damage) {
      case Damage::kMissing:
        return machine.variables.Erase(target.name, target.guid);
      case Damage::kEmpty:
        value.clear();
        break;
      case Damage::kShort:
        value.resize(value.size() - 1);
        break;
      case Damage::kLong:
        std::generate_n(std::back_inserter(value), kLongTail, random_byte);
        break;
      case Damage::kRandom: {
        size_t size = 1 + random() % kLongestRandom;
        if (size == value.size()) ++size;
        value.resize(size);
        std::generate(value.begin(), value.end(), random_byte);
        break;
      }
    }
    machine.variables.Set(target.name, target.guid, value, attributes);
  }

  support::BoardMachine machine;
  bool loader_started_ = false;
};

// The loader has the machine, or setup has the screen when nothing is left to boot.
TEST_P(OsVariables, TheMachineStillBoots) {
  const sim::Ending ending = Boot(machine);
  const Target& target = std::get<Target>(GetParam());
  // What follows an option's path is its optional data, so a long option still boots.
  const bool option_holds = std::get<Damage>(GetParam()) == Damage::kLong;
  if (target.loader_option && !option_holds) {
    EXPECT_TRUE(gui::CDesktop::Exists());
  } else {
    EXPECT_TRUE(loader_started_) << "the boot flow ended with " << static_cast<int>(ending)
                                 << (gui::CDesktop::Exists() ? ", in setup" : "");
  }
}

TEST_P(OsVariables, SetupStillOpens) {
  ASSERT_OK(machine.PowerOn());
  boot::State().post_status = uefi::PostPhase::kSetupEntered;
  EXPECT_EQ(machine.Start([] { Discard(engine::AttachedFrontEnd().EnterSetupUi()); }, {sim::Wait(500ms)}),
            sim::Ending::kPaused);
  EXPECT_TRUE(gui::CDesktop::Exists());
  EXPECT_TRUE(machine.log.Contains("setup: page"));
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  const auto& [target, damage] = info.param;
  std::string name;
  for (const char16_t character : TextView(target.name)) name += static_cast<char>(character);
  return name + "_" + kDamageNames[static_cast<int>(damage)];
}

INSTANTIATE_TEST_SUITE_P(All, OsVariables, testing::Combine(testing::ValuesIn(kTargets), testing::ValuesIn(kDamages)),
                         CaseName);

// Whatever has run-time access once the machine has booted is in the table above, or is the firmware's alone.
TEST(OsVariablesTable, HoldsEveryVariableThatAnOperatingSystemSees) {
  constexpr TextView kFirmwareOwned[] = {u"BootCurrent", u"BootOptionSupport", u"OsIndicationsSupported",
                                         u"PlatformLangCodes"};
  support::BoardMachine machine;
  bool loader_started = false;
  PrepareMachine(machine, loader_started);
  Boot(machine);
  ASSERT_TRUE(loader_started);
  // One option of each kind stands for all.
  const auto kind = [](TextView name) {
    const bool numbered = name.size() > 4 && std::all_of(name.end() - 4, name.end(),
                                                         [](char16_t c) { return HexDigitValue(c).has_value(); });
    return Text(numbered ? name.substr(0, name.size() - 4) : name);
  };
  for (const sim::Variables::Variable& variable : machine.variables.all()) {
    if ((variable.attributes & uefi::kVariableRuntimeAccess) == 0) continue;
    const bool listed = std::any_of(std::begin(kTargets), std::end(kTargets), [&](const Target& target) {
      return kind(target.name) == kind(variable.name) && target.guid == variable.guid;
    });
    const bool owned =
        std::find(std::begin(kFirmwareOwned), std::end(kFirmwareOwned), variable.name) != std::end(kFirmwareOwned);
    EXPECT_TRUE(listed || owned) << sim::Utf8(variable.name);
  }
}

}  // namespace
}  // namespace frontend
