#include "platform/base/ref.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes references to itself while it is made and while it is destroyed, as views do.
class Node : public RefCounted {
 public:
  explicit Node(int& alive) : alive_(alive) {
    const Ref<Node> self(this);
    ++alive_;
  }
  ~Node() override {
    const Ref<Node> self(this);
    --alive_;
  }

 private:
  int& alive_;
};

TEST(Ref, TheLastOwnerDestroysAndObserversTurnNull) {
  int alive = 0;
  Ref<Node> owner = MakeRef<Node>(alive);
  std::vector<Weak<Node>> observers(5, owner);
  observers.erase(observers.begin() + 2);

  Ref<Node> held = observers[0].Lock();
  owner.reset();
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(observers[3], held.get());

  held = nullptr;
  EXPECT_EQ(alive, 0);
  for (const auto& observer : observers) EXPECT_EQ(observer.get(), nullptr);
}

}  // namespace
