// The tree of pages and settings that favourites are picked from.
#include "frontend/pages/favourites/picker_tree.h"

#include "tests/host/engine/engine_fixture.h"

namespace frontend {
namespace {

using namespace support::ifr;

class PickerTreeTest : public engine::EngineTest {};

// Each entry as its prompt's id, and its children in brackets.
std::string Describe(const std::vector<PickerEntry>& entries) {
  std::string text;
  for (const PickerEntry& entry : entries) {
    if (!text.empty()) text += " ";
    text += std::to_string(entry.control->prompt);
    if (!entry.children.empty()) text += "(" + Describe(entry.children) + ")";
  }
  return text;
}

TEST_F(PickerTreeTest, ExpandsEachPageOncePerPathAndLeavesCyclesOpen) {
  // 1 leads to 2, which leads back to 1, to itself, and on to 3, which leads back to 2.
  Enter(Forms({Form(1, {Numeric({10, 0}), Goto(11, 2)}),
               Form(2, {Numeric({20, 1}), Goto(21, 1), Goto(22, 2), Goto(23, 3), Goto(24, 10024)}),
               Form(3, {Checkbox({30, 2}), Goto(31, 2)}), Form(10024, {Numeric({40, 3})})}));
  EXPECT_EQ(Describe(PickerTree(Page(1))), "10 11(20 21 22 23(30 31) 24)");
  EXPECT_EQ(Describe(PickerTree(Page(3))), "30 31(20 21(10 11) 22 23 24)");
}

}  // namespace
}  // namespace frontend
