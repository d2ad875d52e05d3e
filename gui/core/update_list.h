// Deferred calls. However often one is asked for during a pass of the loop, it runs once, at the end of that pass.
#pragma once

#include <functional>

#include "platform/base/ref.h"

namespace gui {

class CView;

class CUpdateNode : public RefCounted {
 public:
  // `work` runs only while `owner` exists, and `owner` lasts until it returns. So it may freely use the component, the
  // layout and the children of `owner`.
  CUpdateNode(CView& owner, std::function<void()> work);
  ~CUpdateNode() override;

  void MarkPending();

 private:
  friend class CUpdateList;

  void Run();

  Weak<CView> owner_;
  std::function<void()> work_;
  CUpdateNode* previous_ = nullptr;
  CUpdateNode* next_ = nullptr;
  bool pending_ = false;
};

class CUpdateList {
 public:
  static CUpdateList& Instance();

  // Runs the pending nodes, the newest first, until none is left.
  void Flush();

 private:
  friend class CUpdateNode;

  CUpdateNode* head_ = nullptr;
  bool pending_ = false;
};

}  // namespace gui
