#include "gui/containers/tree_node_container.h"

#include <algorithm>
#include <utility>

#include "gui/containers/vertical_list_container.h"
#include "gui/core/focus_manager.h"
#include "gui/core/layout_scale.h"
#include "gui/image/image_cache.h"
#include "gui/text/text_label.h"

namespace gui {
namespace {

constexpr int kHeaderHeight = 23;
constexpr int kTextSize = 20;
constexpr int kActionIconFromRight = 5;
constexpr gfx::Colour kFocusedHighlight = 0x55FFFFFF;
constexpr gfx::Colour kHoveredHighlight = 0x33FFFFFF;

// Counted from the right end of the header. The icon lights up over less than takes a click.
constexpr gfx::IntRect kActionHoverZone{-14, 7, -4, 22};
constexpr gfx::IntRect kActionClickZone{-22, 1, 1, 24};

template <typename Component>
Component* FindAncestor(const CView& view) {
  for (const CView* ancestor = view.GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent()) {
    if (auto* component = ComponentAs<Component>(ancestor)) return component;
  }
  return nullptr;
}

// The first node that keys may stop at, from `view` on through its siblings.
CTreeNodeContainer* ScanForNode(const CView* view, Heading heading) {
  for (; view != nullptr; view = heading == Heading::kForward ? view->GetNextSibling() : view->GetPreviousSibling()) {
    auto* node = ComponentAs<CTreeNodeContainer>(view);
    if (node != nullptr && node->GetState() == WidgetState::kNormal && view->GetHeight() != 0) return node;
  }
  return nullptr;
}

// Whether a child stays hidden when its parent expands.
bool IsExcluded(const CView& child) {
  const CWidget* widget = WidgetOf(&child);
  if (widget == nullptr || widget->GetState() == WidgetState::kNormal) return false;
  return widget->GetState() == WidgetState::kHidden || widget->IsOwnedBy(CTreeNodeContainer::kClass);
}

void ShowInTree(CView& view, bool shown) {
  view.SetPointerResponsive(shown);
  view.SetNoParentRelayout(!shown);
  view.SetVisible(shown);
}

const gfx::Bitmap* Picture(ImageRef image) {
  return image ? CImageCache::Instance().GetById(image.source ? *image.source : kGuiImageSource, image.id) : nullptr;
}

void DrawInHeader(gfx::Canvas& canvas, const gfx::Bitmap& icon, int x) {
  canvas.DrawBitmap(icon, x, kHeaderHeight / 2 - icon.height() / 2);
}

}  // namespace

CTreeNodeContainer::CTreeNodeContainer(CView& parent)
    : CWidget(parent),
      node_view_(GetContentView().AddChild()),
      header_(Create<CTextLabel>(node_view_)),
      layout_(node_view_.SetLayout<CTreeLayout>()) {
  SetOwner(kClass);
  header_.EditStyle().text_size = ScaleY(kTextSize);
  header_.EditStyle().h_align = TextHAlign::kCentre;
  header_.GetView().SetForegroundColour(gfx::kWhite);
  header_.GetView().SetFitWidth(true);
  header_.GetView().SetHeight(kHeaderHeight);
  node_view_.AddListener(MakeRef<CRelayoutNode>(*this), kRelaidOut);
}

void CTreeNodeContainer::ApplyAttributes(const Layout& layout) {
  CWidget::ApplyAttributes(layout);
  layout.Read(attr::Expandable, expandable_);
  layout.Read(attr::ExpandedIcon, expanded_icon_);
  layout.Read(attr::CollapsedIcon, collapsed_icon_);
  layout.Read(attr::ActionIcon, action_icon_);

  StyleLabel(header_);
  CView& header = header_.GetView();
  layout.Apply(attr::LabelAlign, header, &CView::SetHAlign);
  layout.Apply(attr::LabelVAlign, header, &CView::SetVAlign);
  layout.Apply(attr::FitSize, header, &CView::SetFitToChildren);
  layout.Apply(attr::LabelX, header, &CView::SetX);

  if (const auto length = layout.Get(attr::PaddingX)) layout_.margin.x = ScaleX(*length);
  if (const auto length = layout.Get(attr::PaddingY)) layout_.margin.y = ScaleY(*length);
  if (const auto length = layout.Get(attr::GapY)) layout_.row_gap = ScaleY(*length);
  node_view_.Relayout();
  LayoutHeight();
  GetView().MarkDirty();
}

void CTreeNodeContainer::OnValueChanged() { header_.SetText(ValueToText(GetBoundValue(), value_kind())); }

void CTreeNodeContainer::SetState(WidgetState state) {
  CWidget::SetState(state);
  ShowInTree(GetView(), state == WidgetState::kNormal && FindParentNode() == nullptr);
  Collapse();
}

void CTreeNodeContainer::SetExpanded(bool expanded) {
  for (CView* child : layout_.items()) {
    if (child != &header_.GetView() && !IsExcluded(*child)) ShowInTree(*child, expanded);
  }
  expanded_ = expanded;
  GetView().MarkDirty();
}

void CTreeNodeContainer::LayoutWidth() {
  const CView* parent = GetView().GetParent();
  if (parent == nullptr) return;
  GetContentView().SetWidth(std::max(parent->GetWidth() - CTreeLayout::kIndent, 0));
  node_view_.SetWidth(GetContentView().GetWidth());
}

void CTreeNodeContainer::LayoutHeight() {
  if (GetView().FitsHeight() || GetView().FitsToChildren()) {
    GetContentView().SetHeight(layout_.GetContentHeight());
  } else {
    CWidget::LayoutHeight();
  }
  node_view_.SetHeight(GetContentView().GetHeight());
}

void CTreeNodeContainer::Paint(gfx::Canvas& canvas) {
  CWidget::Paint(canvas);
  const int width = GetContentView().GetWidth();
  if (IsFocused() || IsHovered()) {
    canvas.DrawRect(gfx::ToRect(gfx::IntRect::FromSize(width, kHeaderHeight)),
                    {.colour = IsFocused() ? kFocusedHighlight : kHoveredHighlight});
  }
  if (IsHovered() && action_icon_[Look::kNormal] && action_icon_[Look::kHovered]) {
    if (const gfx::Bitmap* icon = Picture(action_icon_[over_action_ ? Look::kHovered : Look::kNormal])) {
      DrawInHeader(canvas, *icon, width - icon->width() - kActionIconFromRight);
    }
  }
  if (!expandable_) return;
  if (const gfx::Bitmap* icon = Picture(expanded_ ? expanded_icon_ : collapsed_icon_)) DrawInHeader(canvas, *icon, 0);
}

void CTreeNodeContainer::OnClick(const PointerEvent& event) {
  // A click that a child passed on has the child's coordinates.
  if (event.hit != &GetView()) return;
  if (event.x <= CTreeLayout::kIndent) {
    if (expandable_) SetExpanded(!expanded_);
  } else if (kActionClickZone.Contains(event.x - GetContentView().GetWidth(), event.y)) {
    ReportIfEnabled({.event = WidgetEvent::kActivated});
  }
}

void CTreeNodeContainer::OnPointerEnter(const PointerEvent& event) {
  if (!IsInteractive()) return;
  const bool over_action = kActionHoverZone.Contains(event.x - GetContentView().GetWidth(), event.y);
  if (std::exchange(over_action_, over_action) == over_action && IsHovered()) return;
  CWidget::OnPointerEnter(event);
  GetView().MarkDirty();
}

void CTreeNodeContainer::OnPointerLeave(const PointerEvent& event) {
  if (!IsInteractive()) return;
  over_action_ = false;
  CWidget::OnPointerLeave(event);
  GetView().MarkDirty();
}

void CTreeNodeContainer::OnFocusGained() {
  CWidget::OnFocusGained();
  ScrollIntoView();
  GetView().MarkDirty();
  ReportIfEnabled({WidgetEvent::kFocusGained});
}

void CTreeNodeContainer::OnFocusLost() {
  CWidget::OnFocusLost();
  GetView().MarkDirty();
}

bool CTreeNodeContainer::OnKey(KeyAction action) {
  switch (action) {
    case KeyAction::kLeft:
    case KeyAction::kRight:
      if (!expandable_) return CWidget::OnKey(action);
      SetExpanded(action == KeyAction::kRight);
      return true;
    case KeyAction::kUp:
    case KeyAction::kDown:
      Step(action == KeyAction::kUp ? Heading::kBackward : Heading::kForward);
      return true;
    case KeyAction::kPageUp:
    case KeyAction::kPageDown:
      Page(action == KeyAction::kPageUp ? Heading::kBackward : Heading::kForward);
      return true;
    case KeyAction::kTab:
      return CWidget::OnKey(action);
    case KeyAction::kEnter:
      ReportIfEnabled({.event = WidgetEvent::kActivated});
      return true;
    default:
      return false;
  }
}

void CTreeNodeContainer::OnNotify(NotifyCode code) {
  switch (code) {
    case NotifyCode::kLayoutChanged:
      RestoreSiblingOrder(GetView());
      return;
    case NotifyCode::kUp:
      return Step(Heading::kBackward);
    case NotifyCode::kDown:
      return Step(Heading::kForward);
    case NotifyCode::kCollapseAll:
    case NotifyCode::kExpandAll:
      return ObeyBroadcast(code == NotifyCode::kExpandAll);
    case NotifyCode::kFocusGained:
      node_view_.SetLinkedView(std::exchange(LastFocusedView(), &GetView()).get());
      return GetView().NotifyAncestor(code);
    case NotifyCode::kReveal:
    case NotifyCode::kTab:
      return GetView().NotifyAncestor(code);
    default:
      return;
  }
}

// The list's first node takes the focus, which might otherwise vanish with the node that has it.
void CTreeNodeContainer::ObeyBroadcast(bool expand) {
  if (CVerticalListContainer* list = FindEnclosingList()) {
    const CView* first = list->GetChildHost().GetFirstChild();
    while (first != nullptr && !first->IsVisible()) first = first->GetNextSibling();
    if (first == &GetView()) CFocusManager::Instance().SetFocus(GetView());
  }
  SetExpanded(expand);
}

CVerticalListContainer* CTreeNodeContainer::FindEnclosingList() const {
  return FindAncestor<CVerticalListContainer>(GetView());
}

CTreeNodeContainer* CTreeNodeContainer::FindParentNode() const { return FindAncestor<CTreeNodeContainer>(GetView()); }

// The first or the last of the nodes that show beneath this one.
CTreeNodeContainer* CTreeNodeContainer::FindChildNode(Heading heading) const {
  if (!expandable_ || !expanded_) return nullptr;
  return ScanForNode(heading == Heading::kForward ? node_view_.GetFirstChild() : node_view_.GetLastChild(), heading);
}

CTreeNodeContainer* CTreeNodeContainer::NextVisible() {
  CTreeNodeContainer* next = FindChildNode(Heading::kForward);
  for (const CTreeNodeContainer* node = this; next == nullptr && node != nullptr; node = node->FindParentNode()) {
    next = ScanForNode(node->GetView().GetNextSibling(), Heading::kForward);
  }
  return next;
}

CTreeNodeContainer* CTreeNodeContainer::PreviousVisible() {
  CTreeNodeContainer* previous = ScanForNode(GetView().GetPreviousSibling(), Heading::kBackward);
  if (previous == nullptr) return FindParentNode();
  while (CTreeNodeContainer* deeper = previous->FindChildNode(Heading::kBackward)) previous = deeper;
  return previous;
}

void CTreeNodeContainer::Step(Heading heading) {
  if (const CTreeNodeContainer* node = Neighbour(heading)) CFocusManager::Instance().SetFocus(node->GetView());
}

// Walks the focus on, node by node, until the list has scrolled by a viewport or as far as it can.
void CTreeNodeContainer::Page(Heading heading) {
  CVerticalListContainer* list = FindEnclosingList();
  if (list == nullptr) return;
  const Ref<CView> items = &list->GetChildHost();
  const int viewport = list->GetContentView().GetHeight();
  const int start = items->GetY();
  const bool down = heading == Heading::kForward;
  const int distance = std::min(down ? items->GetHeight() + start - viewport : -start, viewport);

  Weak<CTreeNodeContainer> node = this;
  while (node && (down ? start - items->GetY() : items->GetY() - start) < distance) {
    node = node->Neighbour(heading);
    if (node) CFocusManager::Instance().SetFocus(node->GetView());
    CUpdateList::Instance().Flush();
  }
}

void CTreeNodeContainer::ScrollIntoView() {
  CVerticalListContainer* list = FindEnclosingList();
  if (list == nullptr) return;
  const gfx::IntRect viewport = list->GetContentView().GetBounds();
  const int top = GetView().GetAbsY();
  const int overhang = top + kHeaderHeight - viewport.bottom;
  CView& items = list->GetChildHost();
  items.SetY(items.GetY() + (overhang > 0 ? -overhang : std::max(viewport.top - top, 0)));
}

}  // namespace gui
