// The boot priority list of the dashboard, which is put in order by dragging.
#include "frontend/pages/boot_order_list.h"

#include "boot/options/load_option.h"
#include "boot/options/option_lists.h"
#include "frontend/tree/navigation.h"
#include "platform/base/format.h"
#include "tests/host/monitor/page_test.h"
#include "tests/host/support/load_options.h"
#include "tests/sim/device_paths.h"

namespace frontend {
namespace {

using support::LoadOptionBytes;
using testing::ElementsAre;

constexpr Layout kPage = Box(0, 0, 1024, 768);
constexpr Layout kRow = kBootOrderRow + Size(271, 54);
constexpr int kRowPitch = 58;  // The row and the list's gap.

class BootOrderListTest : public PageTest {
 protected:
  // Options 1 to `count`, and a hidden option 0.
  explicit BootOrderListTest(uint16_t count = 3) {
    // The options must be stored before the lists are built from them, and the lists must exist
    // before the page shows any rows.
    EnterSetup();
    OpenDesktop();
    const Bytes path = sim::PciPath(9, 0);
    support::SetBootOption(0, LoadOptionBytes(u"Hidden", path, support::kActiveOption | boot::LoadOption::kHidden));
    for (uint16_t number = 1; number <= count; ++number) {
      support::SetBootOption(number, LoadOptionBytes(Format(u"Disk %d", number), path));
    }
    boot::BuildBootOptionLists();
    page = Page("boot order", kPage).Holding({list.Describe().At(100, 100, 271, 600)});
    ShowPage(*page);
  }

  void Show(std::vector<uint16_t> shown) {
    order = std::move(shown);
    list.Show(std::as_bytes(std::span(order)), kRow);
    // Playing no steps lets the page take up the new rows before a test points at them.
    Play({});
  }

  // The list starts at y = 100 and a row is 54 high, so 127 is the middle of row 0 and 185 that of
  // row 1.
  static sim::Step ToRow(int row) { return sim::MoveTo(230, 127 + kRowPitch * row); }

  // Goes by way of the middle so that the row is seen to travel, and lets go 17 pixels above the
  // target row's centre.
  void Drag(int from, int to) {
    Play({ToRow(from), sim::ButtonDown(), ToRow((from + to) / 2), ToRow(to), sim::MoveTo(230, 110 + kRowPitch * to),
          sim::ButtonUp()});
  }

  bool Commit() { return list.Commit(std::as_writable_bytes(std::span(order))); }

  BootOrderList list;
  Ref<UiNode> page;
  std::vector<uint16_t> order;
};

// Option 0 is hidden and has no row, so row 2 is option 3. Moving it to the top reorders the shown
// ones to 3, 1, 2, while 0 keeps its place at the front.
TEST_F(BootOrderListTest, ADraggedRowMovesAmongTheShownOnesOnly) {
  Show({0, 1, 2, 3});
  Drag(2, 0);
  Screenshot("boot_order_dragged");
  ASSERT_TRUE(Commit());
  EXPECT_THAT(order, ElementsAre(0, 3, 1, 2));

  // Once it is in the order, a later change made elsewhere is left alone.
  order = {0, 1, 2, 3};
  EXPECT_FALSE(Commit());
  EXPECT_THAT(order, ElementsAre(0, 1, 2, 3));
}

TEST_F(BootOrderListTest, AnOrderThatChangedMeanwhileIsNotOverwritten) {
  Show({1, 0xFFFF, 2, 3});
  Drag(0, 2);
  // The order no longer matches the one that was shown, so the pending drag must be given up and
  // not written over it.
  order = {1, 2};
  EXPECT_FALSE(Commit());
  EXPECT_THAT(order, ElementsAre(1, 2));
}

class LongBootOrderListTest : public BootOrderListTest {
 protected:
  // Twelve rows need 12 * 58 - 4 = 692 pixels, more than the list's height of 600.
  LongBootOrderListTest() : BootOrderListTest(12) {}
};

TEST_F(LongBootOrderListTest, TakesAnyNumberOfOptions) {
  Show({1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  // Row 3 is option 4, since the hidden 0 has no row; 0 stays at index 3 while the others move
  // round it.
  Drag(3, 0);
  ASSERT_TRUE(Commit());
  EXPECT_THAT(order, ElementsAre(4, 1, 2, 0, 3, 5, 6, 7, 8, 9, 10, 11, 12));
}

}  // namespace
}  // namespace frontend
