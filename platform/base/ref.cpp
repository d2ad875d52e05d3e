#include "platform/base/ref.h"

inline namespace platform {
namespace {

// Far from zero, so that references taken and dropped by a destructor do not destroy the object again.
constexpr uint32_t kDestroying = 0x4000'0000;

}  // namespace

RefCounted::~RefCounted() { ClearObservers(); }

void RefCounted::Destroy() const {
  references_ = kDestroying;
  ClearObservers();
  delete this;
}

void RefCounted::ClearObservers() const {
  while (observers_ != nullptr) observers_->Observe(nullptr);
}

void WeakLink::Observe(const RefCounted* target) {
  if (target == target_) return;
  if (target_ != nullptr) {
    (previous_ != nullptr ? previous_->next_ : target_->observers_) = next_;
    if (next_ != nullptr) next_->previous_ = previous_;
  }
  target_ = target;
  previous_ = nullptr;
  next_ = target != nullptr ? std::exchange(target->observers_, this) : nullptr;
  if (next_ != nullptr) next_->previous_ = this;
}

}  // namespace platform
