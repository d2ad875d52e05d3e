// The words in which pages are written. A description reads like the screen, from the outside in:
//
//   state.page = Page("search").OnDismiss(CloseSearch).Holding({
//       Label(str::kSearch, theme::kTitle).At(110, 90, 850, 24),
//       TextEdit([] { return State().query; }, kLongestQuery, RunQuery).At(110, 120, 300, 30).Named(state.edit),
//       Button(str::kExit, theme::kDialogButton, CloseSearch).At(330, 165, 130, 35),
//       Column().At(95, 220, 850, 460).Named(state.results),
//   });
//   ShowPage(*state.page, state.edit.get());
//
// Items keep no copy of what they show: they ask their functions again at every Refresh(). Rows that come and go are
// written the same way, and put in with UiNode::AppendChildNode(). Lengths are those of a 1024 x 768 screen.
#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <vector>

#include "frontend/theme.h"
#include "frontend/tree/tooltips.h"
#include "frontend/tree/ui_node.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/key_code.h"

namespace frontend {

using Action = std::function<void()>;

// One of the driver's strings in the language of the moment, a fixed text, or a function that gives one.
class TextSource {
 public:
  TextSource(uefi::StringId id);
  TextSource(Text text);
  TextSource(const char16_t* text) : TextSource(Text(text)) {}
  template <std::invocable Function>
  TextSource(Function function) : function_(std::move(function)) {}

  Text operator()() const { return function_(); }

 private:
  std::function<Text()> function_;
};

// A node in the making. It converts to the finished node.
class PageItemDesc {
 public:
  PageItemDesc(WidgetType type, LayoutRef layout);

  operator Ref<UiNode>() const { return node_; }

  // --- Place and look, on top of the layout.

  PageItemDesc& At(int x, int y);
  PageItemDesc& At(int x, int y, int width, int height);
  PageItemDesc& Sized(int width, int height);
  PageItemDesc& With(gui::WidgetAttr attribute);
  PageItemDesc& With(LayoutRef more);

  // --- The tree.

  PageItemDesc& Holding(std::initializer_list<PageItemDesc> children);
  PageItemDesc& Holding(const std::vector<PageItemDesc>& children);
  // Lets the page's code find the node again.
  PageItemDesc& Named(Weak<UiNode>& name);
  // Leaves the item, and all that it holds, out of the page when the condition is false.
  PageItemDesc& OnlyIf(bool condition);

  // --- What it shows.

  PageItemDesc& Showing(TextSource text, gui::ValueKind kind = gui::ValueKind::kText);
  PageItemDesc& Bound(gui::ValueKind kind, std::function<gui::Value()> value);
  PageItemDesc& WithData(std::function<gui::WidgetData()> data);
  PageItemDesc& VisibleWhen(std::function<bool()> condition);
  PageItemDesc& EnabledWhen(std::function<bool()> condition);
  PageItemDesc& TakingFocus(bool takes_focus = true);
  PageItemDesc& WithTooltip(uefi::StringId text, TooltipPlace place = TooltipPlace::kBelowPointer);
  // For a page: the on-screen keyboard is put away while it shows.
  PageItemDesc& WithoutInputPanel(bool away = true);

  // --- What it does. An event has one handler; a later one replaces it.

  PageItemDesc& OnActivate(Action action);
  // With what was chosen, typed or dragged. Afterwards the item shows what its own function then gives.
  PageItemDesc& OnChange(std::function<void(const gui::Value&)> handler);
  // Escape within a page or a panel; Escape or a press outside for an option list.
  PageItemDesc& OnDismiss(Action action);
  // Once a second for a page's root; every attr::TimerTicks for a panel. Only while the page is on show.
  PageItemDesc& OnTick(Action action);
  // For a page or a panel: a key that nothing within it used. True keeps it from the hot keys.
  PageItemDesc& OnKey(std::function<bool(const uefi::KeyRecord&)> handler);
  PageItemDesc& On(gui::WidgetEvent event, std::function<void(UiNode&, const gui::WidgetReport&)> handler);

 private:
  class Item;
  friend PageItemDesc Page(const char* name, LayoutRef layout);
  friend PageItemDesc Dialog(const char* name);
  friend bool PutsInputPanelAway(const UiNode& page);

  Item& item() const;
  void Hold(const PageItemDesc& child);

  Ref<UiNode> node_;
  bool included_ = true;
};

// Any widget; the functions below are short for the common ones. It takes no focus unless it is told to.
template <typename Widget>
PageItemDesc Item(LayoutRef layout = theme::kPlain) {
  return {kWidget<Widget>, layout};
}

// --- Containers.

// The root of a page; the log gives its name when it is shown.
PageItemDesc Page(const char* name, LayoutRef layout = theme::kScreen);
// A root that dims what lies beneath it. The arrow keys and Tab all go round its items.
PageItemDesc Dialog(const char* name);
// Its items stand where they are put.
PageItemDesc Panel(LayoutRef layout = theme::kPlain);
// Scrolling lists.
PageItemDesc Column(LayoutRef layout = theme::kPlain);
PageItemDesc Row(LayoutRef layout = theme::kPlain);
// Its items follow one another like words, and wrap.
PageItemDesc Flow(LayoutRef layout = theme::kPlain);

// --- Things to look at.

PageItemDesc Label(TextSource text, LayoutRef layout = theme::kLabel);
PageItemDesc Picture(gui::ImageRef image);
PageItemDesc Fill(gfx::Colour colour);
PageItemDesc Divider(LayoutRef layout = theme::kRule);

// --- Things to use.

PageItemDesc Button(TextSource text, LayoutRef layout, Action action);
PageItemDesc Switch(std::function<bool()> state, std::function<void(bool)> set, LayoutRef layout = theme::kSwitch);
PageItemDesc TextEdit(TextSource text, uint16_t longest, std::function<void(TextView)> set,
                      LayoutRef layout = theme::kEditBox);
PageItemDesc NumberEdit(std::function<uint16_t()> number, uint16_t least, uint16_t most,
                        std::function<void(uint16_t)> set, LayoutRef layout = theme::kEditBox);

struct Choice {
  std::function<std::vector<Text>()> entries;
  std::function<size_t()> current;  // The first entry when it is not given.
  std::function<void(size_t)> choose;
};
PageItemDesc DropDown(Choice choice, LayoutRef layout = theme::kDropDown);
PageItemDesc ChoiceList(Choice choice, LayoutRef layout = theme::kOptionList);

bool PutsInputPanelAway(const UiNode& page);

}  // namespace frontend
