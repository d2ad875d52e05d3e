/*
 * Drags items of a list with the simulated pointer and checks the places they take, the order that
 * is reported and the way keys follow it. Fill puts equal buttons into a list and keeps them in
 * `items` in the order of creation. That order never changes, so items[2] stays the same button
 * wherever it is dragged. Drag builds the steps of one press, move and release.
 */
#include "gui/containers/drag_list.h"

#include "gui/widgets/item_button.h"
#include "tests/host/widgets/widget_test.h"

namespace gui {
namespace {

using testing::ElementsAre;

class DragList : public WidgetTest {
 protected:
  // Settles at the end, because Middle needs the places that the layout gives. The pointers belong
  // to the list filled last and end with it.
  void Fill(CWidget& list, size_t count, const Layout& size) {
    items.clear();
    while (items.size() < count) items.push_back(&Add<CItemButton>(list.GetChildHost(), size + theme::kDialogButton));
    Settle();
  }

  static sim::Steps Drag(Position from, Position by, int moves) {
    sim::Steps steps = {sim::MoveTo(from.x, from.y), sim::ButtonDown()};
    // Multiplying before dividing makes the last move land on the target exactly: 59 in 3 moves
    // goes 19, 39, 59.
    for (int i = 1; i <= moves; ++i) steps.push_back(sim::MoveTo(from.x + by.x * i / moves, from.y + by.y * i / moves));
    steps.push_back(sim::ButtonUp());
    return steps;
  }

  std::vector<CItemButton*> items;
};

TEST_F(DragList, ReportsTheNewOrder) {
  const ItemOrder twelve = {5, 7, 9, 1, 2, 3, 4, 6, 8, 10, 11, 12};
  // The last case makes the whole way in a single move, which has to pass both neighbours at once.
  for (const auto& [ids, moves] : {std::pair{ItemOrder{5, 7, 9}, 20}, {twelve, 20}, {twelve, 1}}) {
    auto& list = AddOwned<CScrollDragListContainer>(Box(100, 200, 280, 245) + attr::GapX(2) + attr::GapY(6));
    Fill(list, ids.size(), Size(271, 54));
    Bind(list, ValueKind::kOrder, ids);
    Play(Drag(Middle(*items[2]), {40, -160}, moves));

    ItemOrder expected = ids;
    // Takes the third to the front: 5, 7, 9 becomes 9, 5, 7. Any later ids stay where they are.
    std::rotate(expected.begin(), expected.begin() + 2, expected.begin() + 3);
    // Empties the list for the next round, and shows that one drag reports once and not at each
    // move.
    EXPECT_THAT(std::exchange(chosen, {}), ElementsAre(Value(expected)));
    EXPECT_EQ(items[2]->GetView().GetPosition(), (Position{0, 2}));
    // A step is 54 + 6 = 60, and the first item stands at 2, so the third place is 2 + 2 * 60.
    EXPECT_EQ(items[1]->GetView().GetPosition(), (Position{0, 122}));
    list.GetView().RemoveFromParent();
  }
}

TEST_F(DragList, KeysFollowTheOrderAndScroll) {
  auto& list = Add<CScrollDragListContainer>(page, Box(100, 200, 280, 245) + attr::GapY(6));
  Fill(list, 8, Size(271, 54));
  list.OnKey(KeyAction::kDown);
  EXPECT_TRUE(items[0]->IsFocused());
  // 65 is just over one step of 60, so the first two items change places. Down then leads from
  // items[0] to items[2], and Home to items[1].
  Play(Drag(Middle(*items[0]), {0, 65}, 5));
  Play({sim::kDown});
  EXPECT_TRUE(items[2]->IsFocused());

  Play({sim::kEnd});
  EXPECT_TRUE(list.GetView().GetBounds().Contains(items[7]->GetView().GetBounds()));
  Play({sim::kHome});
  EXPECT_TRUE(items[1]->IsFocused());
  EXPECT_TRUE(list.GetView().GetBounds().Contains(items[1]->GetView().GetBounds()));
}

TEST_F(DragList, InARowItemsSwapAtTheNeighboursMiddle) {
  Fill(Add<CDragListContainer>(page, Box(100, 200, 400, 100) + attr::GapX(10)), 3, Size(100, 50));
  // The item's right edge gets to 159, short of the neighbour's middle at 110 + 50 = 160, and it
  // goes back. With 61 it gets to 161 and they swap; the 20 downwards have no effect.
  Play(Drag(Middle(*items[0]), {59, 0}, 3));
  EXPECT_EQ(items[0]->GetView().GetX(), 0);
  Play(Drag(Middle(*items[0]), {61, 20}, 3));
  EXPECT_EQ(items[0]->GetView().GetPosition(), (Position{110, 0}));
  EXPECT_EQ(items[1]->GetView().GetX(), 0);

  Focus(*items[1]);
  Play({sim::kRight});
  EXPECT_TRUE(items[0]->IsFocused());
}

}  // namespace
}  // namespace gui
