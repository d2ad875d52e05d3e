// The controller of a view: it paints the view and handles its events. Every widget and label is one.
//
//   CTextLabel& title = Create<CTextLabel>(parent_view);
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "gui/core/events.h"
#include "gui/core/update_list.h"
#include "gui/render/view.h"
#include "platform/base/key_action.h"
#include "platform/base/ref.h"
#include "platform/gfx/canvas.h"

namespace gui {

class CWidget;

// Stands for a class that others need to recognise. Such a class has one named `kClass`, and makes it its owner.
struct ClassRecord {
  std::string_view name;
};

// A component belongs to its view. Others refer to it through a Weak, or hold the view: see KeepAlive(). Its destructor
// runs while the view is being taken apart, and must leave all views alone.
class CComponent : public RefCounted {
 public:
  // Makes the component's view, as the last child of `parent`.
  explicit CComponent(CView& parent);

  CView& GetView() const { return view_; }

  // For code that goes on after a call that may have removed the view from the tree. Event handlers are covered
  // already.
  [[nodiscard]] Ref<CView> KeepAlive() const { return Ref<CView>(&view_); }

  // Draws over the view's background and image, in the view's own coordinates.
  virtual void Paint(gfx::Canvas& /*canvas*/) {}
  // True while Paint() would draw nothing. It spares a large container its surface.
  virtual bool IsBlank() const { return false; }
  // True while Paint() costs less than keeping a surface would: plain shapes in few colours. The view then has none,
  // and is painted in every pass that composes it, straight onto what lies beneath.
  virtual bool PaintsStraight() const { return false; }

  // These pass the event to the parent view.
  virtual void OnPointerDown(const PointerEvent& event);
  virtual void OnPointerUp(const PointerEvent& event);
  virtual void OnClick(const PointerEvent& event);
  // The view has the focus, and a press on `event.hit` has ended. The position is relative to that view.
  virtual void OnReleaseElsewhere(const PointerEvent& event);
  virtual void OnOtherButton(const PointerEvent& event);
  // Sent for every move over the view, not only the first.
  virtual void OnPointerEnter(const PointerEvent& event);
  virtual void OnPointerLeave(const PointerEvent& event);

  virtual void OnDrag(const PointerEvent& /*event*/) {}
  // Returns whether the key was handled.
  virtual bool OnKey(KeyAction /*action*/) { return false; }
  virtual void OnFocusGained() {}
  virtual void OnFocusLost() {}
  virtual void OnTimer(uint32_t /*timer_id*/) {}
  virtual void OnNotify(NotifyCode /*code*/) {}
  // CView::IsMarked() has changed.
  virtual void OnMarked() {}

  // Called after the view's x, y, width or height was set.
  virtual void LayoutX() {}
  virtual void LayoutY() {}
  virtual void LayoutWidth() {}
  virtual void LayoutHeight() {}

  virtual CWidget* AsWidget() { return nullptr; }
  bool IsOwnedBy(const ClassRecord& owner) const { return owner_ == &owner; }

 protected:
  void SetOwner(const ClassRecord& owner) { owner_ = &owner; }

 private:
  CView& view_;
  const ClassRecord* owner_ = nullptr;
};

// Builds a component under `parent`, whose layout takes it as an item. The tree owns it.
template <typename Component, typename... Args>
Component& Create(CView& parent, Args&&... args) {
  Component& component = *MakeRef<Component>(parent, std::forward<Args>(args)...);
  parent.NotifyChildAdded(component.GetView());
  return component;
}

// The component of `view`, if it is owned by the class record of `Component`.
template <typename Component>
Component* ComponentAs(const CView* view) {
  CComponent* component = view ? view->GetComponent() : nullptr;
  return component && component->IsOwnedBy(Component::kClass) ? static_cast<Component*>(component) : nullptr;
}

// A listener that has its owner lay out its height again: `host.AddListener(MakeRef<CRelayoutNode>(*this),
// kRelaidOut)`.
class CRelayoutNode final : public CUpdateNode {
 public:
  explicit CRelayoutNode(CComponent& owner) : CUpdateNode(owner.GetView(), [&owner] { owner.LayoutHeight(); }) {}
};

}  // namespace gui
