/*
 * Describes the card with the draggable boot list, and carries the order between that list and the
 * variable cache. The list, the card and the enlarged flag share one state for the whole run, so
 * the button's action and the build and save calls all work on the same objects.
 */
#include "frontend/pages/easy/boot_priority_card.h"

#include "engine/variables/cache.h"
#include "frontend/pages/boot_order_list.h"
#include "frontend/pages/easy/card.h"
#include "gui/containers/drag_list.h"
#include "platform/base/lifetime.h"
#include "strings/easy.h"

namespace frontend {
namespace {

constexpr CardPlace kUsualPlace = grid::kBootPriority;
// How far this card's top lies below the tuning card's: 88 + 220 + 8 = 316, and 316 - 88 = 228
// pixels.
constexpr int kGrowth = kUsualPlace.y - grid::kTuning.y;
constexpr int kListWidth = 271;
constexpr int kListHeight = 245;
constexpr int kSwitchWidth = 92;

constexpr Layout kRow = kBootOrderRow + Size(kListWidth, 54);
constexpr Layout kSwitchButton = theme::kDialogButton + attr::TextSize(theme::kSmallSize) + attr::MarginX(3) +
                                 Box(kUsualPlace.width - 8 - kSwitchWidth, 7, kSwitchWidth, 24);

struct BootPriority {
  BootOrderList list;
  Weak<UiNode> card;
  bool enlarged = false;
};

BootPriority& State() { return StateOf<Lifetime::kRun, BootPriority>(); }

// Empty while the cache has no entry at this index, so that the index is not used out of range.
MutableByteSpan CachedBootOrder() {
  engine::CacheArray& cache = engine::VariableCache();
  return cache.size() > engine::kBootOrderVariable ? cache[engine::kBootOrderVariable] : MutableByteSpan();
}

void OnSwitchAll(UiNode& card_above) {
  BootPriority& state = State();
  state.enlarged = !state.enlarged;
  card_above.SetHidden(state.enlarged);
  RefreshNodeTree(card_above);

  const int growth = state.enlarged ? kGrowth : 0;
  // The top rises by as much as the height grows, so the bottom edge stays put: 316 + 303 and 88 +
  // 531 both give 619.
  state.card->Amend(attr::Y(kUsualPlace.y - growth) + attr::Height(kUsualPlace.height + growth));
  state.list.node().Amend(attr::Height(kListHeight + growth));
  state.list.node().WidgetAs<gui::CScrollDragListContainer>()->ResetDragListScroll();
}

}  // namespace

// The button's action refers to the caller's weak reference and follows it when pressed, so
// `card_above` must outlive the page.
PageItemDesc BootPriorityCard(Weak<UiNode>& card_above) {
  return Card(kUsualPlace, art::kCardBootPriority, str::kBootPriority, kSwitchWidth)
      .Named(State().card)
      .Holding({
          Label(str::kBootPriorityHint, theme::kCaption).At(CardPlace::kPadding, 31, kUsualPlace.inner_width(), 18),
          Button(str::kSwitchAll, kSwitchButton, [&card_above] { OnSwitchAll(*card_above); }),
          State().list.Describe().At(8, 52, kListWidth, kListHeight),
      });
}

void BuildEasyBootList() { State().list.Show(CachedBootOrder(), kRow); }

void SaveEasyBootOrder() { State().list.Commit(CachedBootOrder()); }

}  // namespace frontend
