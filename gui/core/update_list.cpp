#include "gui/core/update_list.h"

#include <utility>

#include "gui/render/view.h"
#include "platform/base/global.h"

namespace gui {

CUpdateNode::CUpdateNode(CView& owner, std::function<void()> work)
    : owner_(&owner), work_(std::move(work)), next_(std::exchange(CUpdateList::Instance().head_, this)) {
  if (next_ != nullptr) next_->previous_ = this;
}

CUpdateNode::~CUpdateNode() {
  (previous_ != nullptr ? previous_->next_ : CUpdateList::Instance().head_) = next_;
  if (next_ != nullptr) next_->previous_ = previous_;
}

void CUpdateNode::MarkPending() { pending_ = CUpdateList::Instance().pending_ = true; }

void CUpdateNode::Run() {
  if (const Ref<CView> owner{owner_.get()}) work_();
}

// Outlives every lifetime: a node unlinks itself from it whenever its view goes, whatever holds that.
CUpdateList& CUpdateList::Instance() {
  static constinit Global<CUpdateList> instance;
  return *instance;
}

void CUpdateList::Flush() {
  while (std::exchange(pending_, false)) {
    // The node is held, and so stays linked, even if its work destroys the view it listens to.
    for (Ref<CUpdateNode> node(head_); node; node = Ref<CUpdateNode>(node->next_)) {
      if (std::exchange(node->pending_, false)) node->Run();
    }
  }
}

}  // namespace gui
