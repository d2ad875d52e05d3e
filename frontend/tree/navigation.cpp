#include "frontend/tree/navigation.h"

#include <utility>

#include "engine/hii/strings.h"
#include "frontend/tree/node_binder.h"
#include "frontend/tree/page_items.h"
#include "frontend/tree/tooltips.h"
#include "frontend/tree/widget_events.h"
#include "frontend/widget_words.h"
#include "gui/core/application.h"
#include "gui/core/focus_manager.h"
#include "gui/core/soft_pointer.h"
#include "gui/core/timer.h"
#include "gui/render/desktop.h"
#include "gui/render/render_root.h"
#include "platform/base/lifetime.h"
#include "platform/base/log.h"

namespace frontend {
namespace {

constexpr uint32_t kPageTimerTicks = 10;
constexpr Layout kBlank = Box(0, 0, 1024, 786) + attr::Background(gfx::kBlack);

struct Navigation {
  Ref<UiNode> blank_page;
  Weak<UiNode> last_shown;
  Weak<UiNode> current;
  Weak<UiNode> current_focus;
  gui::Timer page_timer;
  int modal_depth = 0;
  bool input_panel_suspended = false;
};

Navigation& State() { return StateOf<Lifetime::kRun, Navigation>(); }

void TickShownPage() {
  if (UiNode* page = LastShownPage()) OnWidgetEvent(*page, {.event = gui::WidgetEvent::kTick});
}

// A page that still shows beneath others is being returned to, and they would shine through its next dialog.
void BringToTop(gui::CView& page) {
  if (page.IsVisible()) {
    for (gui::CView* above = page.GetNextSibling(); above; above = above->GetNextSibling()) {
      if (NodeOfView(above) == nullptr) continue;
      above->SetVisible(false);
      above->DropSurfaces();
    }
  }
  page.SetVisible(true);
  page.Raise();
}

// The on-screen keyboard would cover a dialog's buttons, so it goes away for as long as one is up.
void PlaceInputPanel(const UiNode& page) {
  const bool in_the_way = PutsInputPanelAway(page);
  bool& suspended = State().input_panel_suspended;
  if (suspended ? !in_the_way : in_the_way && gui::IsInputPanelUp()) {
    Discard(gui::SyncMousePointer());
    suspended = !suspended;
  } else if (gui::IsInputPanelUp()) {
    gui::RaiseInputPanel();
  }
}

void LeaveShownPage() {
  Navigation& state = State();
  if (UiNode* focused = FocusedNode(); focused && state.current == &focused->root()) state.current_focus = focused;
  gui::CApplication::Instance().ResetPointerListeners();
  gui::CApplication::Instance().ClearFocusList();
}

}  // namespace

void ShowPage(UiNode& page, UiNode* focus) {
  const Ref<UiNode> alive(&page);
  const Weak<UiNode> wanted_focus(focus);
  Navigation& state = State();
  HideTooltip();

  const bool focus_rebuild = !IsLastShown(&page) || page.view() == nullptr;
  if (focus_rebuild) {
    LeaveShownPage();
    state.last_shown = &page;
    if (page.view()) BringToTop(*page.view());
    state.page_timer = gui::CTimerManager::Instance().AddCallbackTimer(kPageTimerTicks, TickShownPage);
  }
  NodeBinder::Update(page, focus_rebuild ? FocusEntries::kRenew : FocusEntries::kKeep);
  gui::CRenderRoot::Instance().SetKeyRoot(page.view());

  if (wanted_focus && wanted_focus->IsInside(page)) FocusNode(*wanted_focus);
  gui::CFocusManager::Instance().FocusedOrFirst();
  PlaceInputPanel(page);
  if (focus_rebuild) Log("setup: page %a", page.name());
}

UiNode* LastShownPage() { return State().last_shown.get(); }
Weak<UiNode>& CurrentPage() { return State().current; }
Weak<UiNode>& CurrentFocusItem() { return State().current_focus; }

void EnterPage(UiNode& page, UiNode* focus) {
  CurrentPage() = &page;
  CurrentFocusItem() = focus;
  ShowPage(page, focus);
}

void ReturnToCurrentPage() { ShowPage(CurrentPage() ? *CurrentPage() : BlankPage(), CurrentFocusItem().get()); }

UiNode& BlankPage() {
  Ref<UiNode>& page = State().blank_page;
  if (!page) page = Page("blank", kBlank);
  return *page;
}

void RunModalPage(UiNode& page, const bool& done, UiNode* focus) {
  const Ref<UiNode> alive(&page);
  const Weak<UiNode> page_before = IsLastShown(&page) ? nullptr : LastShownPage();
  const Weak<UiNode> focus_before = FocusedNode();
  gui::CApplication& application = gui::CApplication::Instance();

  ++State().modal_depth;
  ShowPage(page, focus);
  application.ClearPressedButtons();
  while (!done && !application.IsMainLoopEnding()) application.RunModalPass();
  --State().modal_depth;

  if (page_before) {
    ShowPage(*page_before, focus_before.get());
  } else {
    ReturnToCurrentPage();
  }
}

bool IsModalPageOpen() { return State().modal_depth > 0; }

void LeaveSetup() { gui::CApplication::Instance().ExitMainLoop(); }

void RefreshAllPageTexts() {
  // The texts are to be looked up anew, maybe in another language.
  engine::CompleteDeferredStrings();
  TellWidgetWords();
  for (const gui::CView& view : gui::CDesktop::Instance().GetView().Children()) {
    if (UiNode* page = NodeOfView(&view)) UpdateNodeTexts(*page);
  }
  if (UiNode* page = LastShownPage()) RefreshNodeTree(*page);
}

UiNode* FocusedNode() { return NodeOfView(gui::CFocusManager::Instance().GetFocus()); }

bool FocusNode(UiNode& node) {
  if (node.view() == nullptr) return false;
  const Ref<gui::CView> target(gui::CView::FindFocusableForward(node.view()));
  if (!target || (target.get() != node.view() && !target->IsInside(*node.view()))) return false;

  gui::CFocusManager& focus = gui::CFocusManager::Instance();
  if (focus.GetFocus() != target.get()) focus.SetFocus(*target);
  if (focus.GetFocus() == target.get()) {
    gui::CUpdateList::Instance().Flush();
    gui::LastFocusedView() = target;
    target->NotifyAncestor(gui::NotifyCode::kReveal);
  }
  return true;
}

}  // namespace frontend
