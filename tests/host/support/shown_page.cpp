/*
 * Reads the page shown last by walking its tree of nodes, not its pixels. Collecting texts and
 * finding one are both depth-first and skip a hidden node with all that is below it. A click
 * builds on the search, but puts it off until the step is played.
 */
#include "tests/host/support/shown_page.h"

#include "frontend/tree/navigation.h"
#include "tests/sim/firmware.h"

namespace support {
namespace {

using frontend::UiNode;

void CollectTexts(UiNode& node, std::vector<Text>& texts) {
  if (node.state() == gui::WidgetState::kHidden) return;
  frontend::UiItem& item = node.item();
  const gui::WidgetData data = item.BuildWidgetData();
  // An item with a list of options gives its entries in place of its own value.
  if (const auto* options = std::get_if<gui::Options>(&data)) {
    texts.insert(texts.end(), options->entries.begin(), options->entries.end());
  } else if (item.GetValueKind() == gui::ValueKind::kText) {
    if (Text text(item.GetItemValue().text()); !text.empty()) texts.push_back(std::move(text));
  }
  for (const Ref<UiNode>& child : node.children()) CollectTexts(*child, texts);
}

UiNode* FindText(UiNode& node, TextView text) {
  if (node.state() == gui::WidgetState::kHidden) return nullptr;
  frontend::UiItem& item = node.item();
  // The match is exact, and the first in tree order wins. The entries of an options list are not
  // searched, so ShownTexts() can return a line that cannot be found here.
  if (item.GetValueKind() == gui::ValueKind::kText && item.GetItemValue().text() == text) return &node;
  for (const Ref<UiNode>& child : node.children()) {
    if (UiNode* found = FindText(*child, text)) return found;
  }
  return nullptr;
}

}  // namespace

std::vector<Text> ShownTexts() {
  std::vector<Text> texts;
  if (UiNode* page = frontend::LastShownPage()) CollectTexts(*page, texts);
  return texts;
}

gfx::IntRect BoundsOf(TextView text) {
  UiNode* page = frontend::LastShownPage();
  UiNode* node = page != nullptr ? FindText(*page, text) : nullptr;
  // A node without a view has no place on the screen and counts as not found. Fail() is relied on
  // not to return, as the next line uses the node.
  if (node == nullptr || node->view() == nullptr) sim::Fail("nothing on the screen shows that text");
  return node->view()->GetBounds();
}

sim::Step ClickOn(TextView text) {
  // The place is only known once the page is up.
  const sim::Step move_there(sim::Step::Action{[wanted = Text(text)] {
    // The step holds its own copy of the text, because the caller's may be gone when it runs.
    const gfx::IntRect bounds = BoundsOf(wanted);
    sim::Machine().input.MovePointer((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    return true;
  }});
  return sim::Steps{move_there, sim::ButtonDown(), sim::ButtonUp()};
}

}  // namespace support
