/*
 * Keeps the focusable views as an ordered list of weak references, and sends keys to the one that
 * has the focus. Lookups go through IndexOf and directional moves through Scan. Handlers called
 * from here may move the focus or change the list, so current_ is updated before they run.
 */
#include "gui/core/focus_manager.h"

#include <algorithm>
#include <utility>

#include "gui/render/render_root.h"
#include "platform/base/lifetime.h"

namespace gui {
namespace {

// Apart, since clearing the list leaves the path that the focus last took as it is.
struct Focus {
  CFocusManager manager;
  Weak<CView> last_focused_view;
};

Focus& State() { return StateOf<Lifetime::kSession, Focus>(); }

}  // namespace

CFocusManager& CFocusManager::Instance() { return State().manager; }

// Outwards from the last find, since the focus mostly moves to a neighbour.
int CFocusManager::IndexOf(const CView* view) const {
  // Null is ruled out first, or it could match the entry of a destroyed view.
  if (view == nullptr) return -1;
  const int size = static_cast<int>(entries_.size());
  // With last_found_ 4 and six entries the order is 4, 3, 5, 2, 1, 0. The min keeps the start
  // within a list that has shrunk, so a stale last_found_ costs time but gives no wrong answer.
  for (int below = std::min(last_found_, size) - 1, above = below + 1; below >= 0 || above < size; --below, ++above) {
    if (above < size && entries_[static_cast<size_t>(above)].view == view) return last_found_ = above;
    if (below >= 0 && entries_[static_cast<size_t>(below)].view == view) return last_found_ = below;
  }
  return -1;
}

bool CFocusManager::IsEnabled(const CView* view) const {
  const int index = IndexOf(view);
  return index >= 0 && entries_[static_cast<size_t>(index)].enabled;
}

CView* CFocusManager::Scan(int from, int step, bool enabled_only) const {
  for (int index = from; index >= 0 && index < static_cast<int>(entries_.size()); index += step) {
    const Entry& entry = entries_[static_cast<size_t>(index)];
    if (entry.view && (entry.enabled || !enabled_only)) return entry.view.get();
  }
  return nullptr;
}

void CFocusManager::AddFocusable(CView& view, bool enabled) {
  if (const int index = IndexOf(&view); index >= 0) {
    entries_[static_cast<size_t>(index)].enabled = enabled;
    return;
  }
  // Entries of destroyed views are swept out only when the vector is full, just before it would
  // have to grow.
  if (entries_.size() == entries_.capacity()) std::erase_if(entries_, [](const Entry& entry) { return !entry.view; });
  entries_.push_back({Weak<CView>(&view), enabled});
}

void CFocusManager::InsertFocusablesAfter(const CView& anchor, std::span<CView* const> views) {
  const int index = IndexOf(&anchor);
  if (index < 0) return;
  auto place = entries_.begin() + index;
  // An insertion may move the storage, so the next place is taken from its result.
  for (CView* view : views) place = entries_.insert(place + 1, {Weak<CView>(view), true});
}

void CFocusManager::RemoveFocusables(std::span<CView* const> views) {
  for (const CView* view : views) {
    if (const int index = IndexOf(view); index >= 0) entries_.erase(entries_.begin() + index);
    // The focus is dropped without a call to OnFocusLost.
    if (view == GetFocus()) current_ = nullptr;
  }
}

void CFocusManager::ReorderFocusables(std::span<CView* const> views) {
  std::vector<Entry> block;
  int place = static_cast<int>(entries_.size());
  for (const CView* view : views) {
    const int index = IndexOf(view);
    if (index < 0) continue;
    block.push_back(entries_[static_cast<size_t>(index)]);
    entries_.erase(entries_.begin() + index);
    // The foremost view has none of the others before it, so earlier erasures do not shift its
    // index. Reordering A B C D by {D, B} finds 3, then 1, and gives A D B C.
    place = std::min(place, index);
  }
  entries_.insert(entries_.begin() + place, block.begin(), block.end());
}

void CFocusManager::Clear() { *this = {}; }

void CFocusManager::SetFocus(CView& view) {
  if (!IsEnabled(&view)) return;
  // Keeps the view alive while the handlers of KillFocus run.
  const Ref<CView> target(&view);
  KillFocus();
  // The view that lost the focus may have shown a message about it, which gave the focus to some view in turn,
  KillFocus();
  // or have rebuilt the page.
  if (!IsEnabled(&view)) return;
  current_ = &view;
  view.OnFocusGained();
}

void CFocusManager::KillFocus() {
  // Emptied before the handler runs, so that a focus set by the handler is kept.
  if (CView* focused = std::exchange(current_, {}).get()) focused->OnFocusLost();
}

void CFocusManager::FocusFirst() {
  if (CView* first = MoveFocus(FocusMove::kFirstEnabled)) SetFocus(*first);
}

void CFocusManager::FocusedOrFirst() {
  if (!IsEnabled(GetFocus())) FocusFirst();
}

CView* CFocusManager::MoveFocus(FocusMove move) const {
  switch (move) {
    case FocusMove::kPrevious:
    case FocusMove::kNext: {
      const int current = IndexOf(GetFocus());
      const int step = move == FocusMove::kNext ? 1 : -1;
      return current >= 0 ? Scan(current + step, step, true) : nullptr;
    }
    case FocusMove::kFirst:
    case FocusMove::kFirstEnabled:
      return Scan(0, 1, move == FocusMove::kFirstEnabled);
    case FocusMove::kLast:
    case FocusMove::kLastEnabled:
      return Scan(static_cast<int>(entries_.size()) - 1, -1, move == FocusMove::kLastEnabled);
    case FocusMove::kCurrent:
      break;
  }
  return GetFocus();
}

void CFocusManager::OnKey(KeyAction action) {
  Ref<CView> view(GetFocus());
  if (!view) {
    if (CView* key_root = CRenderRoot::Instance().GetKeyRoot()) key_root->OnKey(action);
    return;
  }
  // The key goes to the next live entry, even a disabled one, or to the view itself if there is
  // none. When it is not handled, the climb starts at the focused view's parent in either case.
  CView* following = view->ForwardsKeys() ? Scan(IndexOf(view.get()) + 1, 1, false) : nullptr;
  if ((following != nullptr ? *following : *view).OnKey(action)) return;
  do {
    view = Ref<CView>(view->GetParent());
  } while (view && !view->OnKey(action));
}

Weak<CView>& LastFocusedView() { return State().last_focused_view; }

void ExtendFocusPath(CView& container) {
  // LastFocusedView must name this container before the notification climbs, so that the next
  // container links to this one.
  container.SetLinkedView(std::exchange(LastFocusedView(), Weak<CView>(&container)).get());
  container.NotifyAncestor(NotifyCode::kFocusGained);
}

}  // namespace gui
