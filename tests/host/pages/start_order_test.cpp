// The order of the start page's buttons in "FPLayoutOrder", which an operating system may have written.
#include "frontend/pages/start/start_order.h"

#include "platform/base/lifetime.h"
#include "tests/host/pages/pages_test.h"

namespace frontend {
namespace {

using testing::ElementsAre;

constexpr Guid kStartOrderGuid = "4DB88A62-6721-47A0-9082-280B00323594"_guid;

TEST(StartOrder, OnlyAPermutationOfTheButtonsCounts) {
  EXPECT_THAT(ParseStartOrder(MakeBytes({7, 0, 5, 0, 6, 0, 8, 0, 9, 0})), ElementsAre(7, 5, 6, 8, 9));
  // In turn: nothing stored, one number short, one byte too many, 5 twice, 4 outside the range of
  // 5 to 9, and 0x0107, whose low byte alone would pass as 7. Each falls back to the order 5 to 9.
  for (const Bytes& stored : {Bytes(), MakeBytes({7, 0, 5, 0, 6, 0, 8, 0}),
                              MakeBytes({7, 0, 5, 0, 6, 0, 8, 0, 9, 0, 0}), MakeBytes({5, 0, 5, 0, 6, 0, 8, 0, 9, 0}),
                              MakeBytes({4, 0, 5, 0, 6, 0, 8, 0, 9, 0}), MakeBytes({7, 1, 5, 0, 6, 0, 8, 0, 9, 0})}) {
    EXPECT_THAT(ParseStartOrder(stored), ElementsAre(5, 6, 7, 8, 9)) << testing::PrintToString(stored);
  }
}

TEST(StartOrder, IsReadOnceAndSavedAsTenBytes) {
  sim::Firmware firmware;
  // Nothing has been read yet, so saving must not create the variable.
  SaveStartOrder();
  EXPECT_FALSE(firmware.variables.Has(u"FPLayoutOrder", kStartOrderGuid));

  firmware.variables.Set(u"FPLayoutOrder", kStartOrderGuid, MakeBytes({9, 0, 8, 0, 7, 0, 6, 0, 5, 0}));
  EXPECT_THAT(StartOrder(), ElementsAre(9, 8, 7, 6, 5));
  // StartOrder() hands out the order itself, so this changes it in memory; the variable follows
  // only with SaveStartOrder.
  StartOrder() = {7, 5, 6, 8, 9};
  SaveStartOrder();
  EXPECT_EQ(firmware.variables.Get(u"FPLayoutOrder", kStartOrderGuid), MakeBytes({7, 0, 5, 0, 6, 0, 8, 0, 9, 0}));
  EXPECT_EQ(firmware.variables.Find(u"FPLayoutOrder", kStartOrderGuid)->attributes, uefi::kPersistentPublic);
  // Ends the run by hand, which PagesTest's destructor does for its own cases.
  End(Lifetime::kRun);
}

}  // namespace
}  // namespace frontend
