#include "gui/render/component.h"

namespace gui {
namespace {

void PassToParent(const CView& view, void (CView::*handler)(const PointerEvent&), const PointerEvent& event) {
  if (CView* parent = view.GetParent()) (parent->*handler)(event);
}

}  // namespace

CComponent::CComponent(CView& parent) : view_(parent.AddChild()) { view_.SetComponent(Ref<CComponent>(this)); }

void CComponent::OnPointerDown(const PointerEvent& event) { PassToParent(view_, &CView::OnPointerDown, event); }
void CComponent::OnPointerUp(const PointerEvent& event) { PassToParent(view_, &CView::OnPointerUp, event); }
void CComponent::OnClick(const PointerEvent& event) { PassToParent(view_, &CView::OnClick, event); }
void CComponent::OnOtherButton(const PointerEvent& event) { PassToParent(view_, &CView::OnOtherButton, event); }
void CComponent::OnPointerEnter(const PointerEvent& event) { PassToParent(view_, &CView::OnPointerEnter, event); }
void CComponent::OnPointerLeave(const PointerEvent& event) { PassToParent(view_, &CView::OnPointerLeave, event); }

void CComponent::OnReleaseElsewhere(const PointerEvent& event) {
  PassToParent(view_, &CView::OnReleaseElsewhere, event);
}

}  // namespace gui
