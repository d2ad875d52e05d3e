#include "frontend/pages/faq_card.h"

#include "platform/base/lifetime.h"
#include "strings/monitor.h"

namespace frontend {
namespace {

constexpr int kPictureSize = 64;
constexpr Layout kHint = Box(101, 10, 190, 80) + theme::kParagraph + attr::TextSize(theme::kSmallSize);

struct FaqCard {
  bool open = false;
};

FaqCard& State() { return StateOf<Lifetime::kRun, FaqCard>(); }

}  // namespace

PageItemDesc FaqCardContent() {
  return Panel()
      .At(0, 0, 300, 100)
      .Holding({
          Picture(art::kDialogQuestion).At(18, 18, kPictureSize, kPictureSize),
          Label(str::kFaqHint, kHint),
      });
}

bool IsFaqCardOpen() { return State().open; }

void SetFaqCardOpen(Weak<UiNode>& card, bool open) {
  State().open = open;
  if (UiNode* node = card.get()) {
    Refresh(*node);
    if (gui::CView* view = node->view(); view != nullptr && open) view->Raise();
  }
}

}  // namespace frontend
