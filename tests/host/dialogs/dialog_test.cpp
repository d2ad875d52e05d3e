#include "tests/host/dialogs/dialog_test.h"

#include <filesystem>

#include "engine/uefi/key_map.h"
#include "frontend/run_state.h"
#include "frontend/tree/navigation.h"
#include "gui/image/image_cache.h"
#include "gui/text/font_table.h"
#include "platform/uefi/image_resource.h"
#include "platform/uefi/protocols.h"
#include "tests/host/support/test_files.h"

namespace frontend {
namespace {

void CollectTexts(UiNode& node, std::vector<Text>& texts) {
  if (node.state() == gui::WidgetState::kHidden) return;
  UiItem& item = node.item();
  const gui::WidgetData data = item.BuildWidgetData();
  if (const auto* options = std::get_if<gui::Options>(&data)) {
    texts.insert(texts.end(), options->entries.begin(), options->entries.end());
  } else if (item.GetValueKind() == gui::ValueKind::kText) {
    if (Text text(item.GetItemValue().text()); !text.empty()) texts.push_back(std::move(text));
  }
  for (const Ref<UiNode>& child : node.children()) CollectTexts(*child, texts);
}

UiNode* FindText(UiNode& node, TextView text) {
  UiItem& item = node.item();
  if (item.GetValueKind() == gui::ValueKind::kText && item.GetItemValue().text() == text) return &node;
  for (const Ref<UiNode>& child : node.children()) {
    if (UiNode* found = FindText(*child, text)) return found;
  }
  return nullptr;
}

}  // namespace

DialogTest::DialogTest() {
  CHECK(IsOk(machine.PowerOn()));
  gui::FontTable::Instance().LoadFrontEndFonts();
  CHECK(IsOk(uefi::LocateProtocol<uefi::ImageResourceProtocol>()->OpenImageSet(&gui::kGuiImageSource)));
  Open();
}

void DialogTest::Open() {
  auto session = gui::Session::Open(*machine.screen.protocol(), machine.input.pointer(), engine::LookUpKeyAction);
  CHECK(session);
  session_ = std::move(*session);
}

void DialogTest::Reopen(uint32_t width, uint32_t height) {
  EndRun();
  session_.reset();
  machine.screen.SetModes({{width, height}});
  Open();
}

DialogTest::~DialogTest() {
  EndRun();
  session_.reset();
  gui::FontTable::Instance().Clear();
  Discard(uefi::LocateProtocol<uefi::ImageResourceProtocol>()->CloseImageSet(&gui::kGuiImageSource));
  EXPECT_TRUE(machine.script.finished()) << "steps were left unplayed";
}

std::vector<Text> DialogTest::ShownTexts() {
  std::vector<Text> texts;
  if (UiNode* page = LastShownPage()) CollectTexts(*page, texts);
  return texts;
}

gfx::IntRect DialogTest::BoundsOf(TextView text) {
  UiNode* page = LastShownPage();
  UiNode* node = page != nullptr ? FindText(*page, text) : nullptr;
  if (node == nullptr || node->view() == nullptr) sim::Fail("nothing on the screen shows that text");
  return node->view()->GetBounds();
}

sim::Step DialogTest::ClickOn(TextView text) {
  // The place is only known once the dialog is up.
  const sim::Step move_there(sim::Step::Action{[wanted = Text(text)] {
    const gfx::IntRect bounds = BoundsOf(wanted);
    sim::Machine().input.MovePointer((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    return true;
  }});
  return sim::Steps{move_there, sim::ButtonDown(), sim::ButtonUp()};
}

sim::Step DialogTest::Screenshot(std::string_view name) {
  const std::filesystem::path folder = support::BuildFolder() / "screenshots";
  std::filesystem::create_directories(folder);
  return sim::Screenshot(folder / (std::string(name) + ".png"));
}

}  // namespace frontend
