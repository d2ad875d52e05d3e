// What the rows of a page make of the values that they find in the variable cache.
#include <cstring>

#include "engine/database/database.h"
#include "engine/variables/cache.h"
#include "tests/host/setup/setup_fixture.h"

namespace frontend {
namespace {

constexpr Guid kSetupGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
constexpr size_t kSerialEnabled = 96;
constexpr size_t kBaudRate = 100;
constexpr uint32_t kNoRate = 1234;
constexpr uint32_t kDefaultRate = 115200;

const sim::Steps kToSerialPort = {sim::kRight, sim::kRight, sim::kDown, sim::kDown, sim::kEnter, sim::Wait(200ms),
                                  sim::kDown,  sim::kDown,  sim::kDown, sim::kDown, sim::kEnter, sim::Wait(200ms)};

uint32_t CachedBaudRate() {
  for (const engine::VariableRecord& record : engine::VariableList()) {
    if (record.name == u"Setup") return *ReadAt<uint32_t>(engine::CopyCachedVariable(record.index), kBaudRate);
  }
  sim::Fail("no Setup variable");
}

struct RepairCase {
  uint8_t serial_enabled;
  uint32_t shown;
};

class OneOfRepair : public SetupTest, public testing::WithParamInterface<RepairCase> {};

// A stored value that is no choice becomes the default when the row is shown, in the question's full four bytes; a
// hidden row leaves it alone.
TEST_P(OneOfRepair, OnlyWhereTheRowIsShown) {
  Bytes setup = *machine.variables.Get(u"Setup", kSetupGuid);
  setup[kSerialEnabled] = std::byte{GetParam().serial_enabled};
  std::memcpy(&setup[kBaudRate], &kNoRate, sizeof(kNoRate));
  machine.variables.Set(u"Setup", kSetupGuid, setup);

  EXPECT_EQ(Enter(kToSerialPort), sim::Ending::kPaused);
  EXPECT_EQ(CachedBaudRate(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, OneOfRepair, testing::Values(RepairCase{1, kDefaultRate}, RepairCase{0, kNoRate}));

}  // namespace
}  // namespace frontend
