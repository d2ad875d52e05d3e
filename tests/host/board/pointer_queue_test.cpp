/*
 * Feeds reports to a PointerQueue and drains it, to check which reports merge into one sample and
 * which must stay apart.
 */
#include "board/pointer/pointer_queue.h"

#include <tuple>

#include "tests/host/support/printers.h"

namespace board {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using enum uefi::PointerButton;
using enum uefi::PointerSources;

class PointerQueueTest : public testing::Test {
 protected:
  PointerQueueTest() { queue_.SetArea(0, 0, 200, 100); }

  // Advance comes before current, as it is what moves the next waiting sample there.
  std::vector<PointerSample> TakeAll() {
    std::vector<PointerSample> samples;
    while (!queue_.empty()) {
      queue_.Advance();
      samples.push_back(queue_.current());
    }
    return samples;
  }

  PointerQueue queue_;
};

TEST_F(PointerQueueTest, MovementsMergeButAQuickDragKeepsItsEnds) {
  // From 100, the first three steps merge at 103. The press at 104 is kept, the drag merges up to
  // 107, and the release lands on 108.
  for (const int buttons : {0, 0, 0, 1, 1, 1, 1, 0}) queue_.Add({kRelative, static_cast<uint8_t>(buttons), 1, 0, 0});
  EXPECT_THAT(TakeAll(), ElementsAre(FieldsAre(103, 50, kNone), FieldsAre(104, 50, kLeft), FieldsAre(107, 50, kLeft),
                                     FieldsAre(108, 50, kNone)));
}

TEST_F(PointerQueueTest, WheelStepsAreKeptApartAndThePositionStaysInside) {
  queue_.Add({kAbsolute, 0, 0x7FFF, 0x4000, -2});
  // Both moves would leave the area: 199 + 100 stays at 199, and 50 - 100 stops at 0.
  queue_.Add({kRelative, 2, 100, -100, 1});
  EXPECT_THAT(TakeAll(),
              ElementsAre(FieldsAre(199, 50, kNone), FieldsAre(199, 50, kWheelDown), FieldsAre(199, 50, kNone),
                          FieldsAre(199, 50, kWheelDown), FieldsAre(199, 50, kNone), FieldsAre(199, 0, kRight)));
}

TEST_F(PointerQueueTest, AFloodOfClicksEndsWithTheButtonUp) {
  // Report 1000 is even, so the last one has the button up.
  for (int report = 1; report <= 1000; ++report) queue_.Add({kRelative, static_cast<uint8_t>(report % 2), 0, 0, 0});
  const auto samples = TakeAll();
  EXPECT_LT(samples.size(), 100u);
  EXPECT_EQ(samples.back().button, kNone);
}

}  // namespace
}  // namespace board
