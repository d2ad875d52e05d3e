#include "gui/widgets/widget.h"

#include <array>
#include <utility>

#include "gui/core/focus_manager.h"
#include "gui/image/image_cache.h"
#include "gui/render/desktop.h"
#include "gui/text/text_label.h"

namespace gui {
namespace {

constexpr int kMoveMilliseconds = 100;

constexpr std::array<std::pair<KeyAction, NotifyCode>, 9> kNavigationKeys = {{
    {KeyAction::kLeft, NotifyCode::kLeft},
    {KeyAction::kRight, NotifyCode::kRight},
    {KeyAction::kUp, NotifyCode::kUp},
    {KeyAction::kDown, NotifyCode::kDown},
    {KeyAction::kPageUp, NotifyCode::kPageUp},
    {KeyAction::kPageDown, NotifyCode::kPageDown},
    {KeyAction::kTab, NotifyCode::kTab},
    {KeyAction::kHome, NotifyCode::kHome},
    {KeyAction::kEnd, NotifyCode::kEnd},
}};

void SetImage(CView& view, ImageRef image) {
  view.SetImageById(image.source ? *image.source : kGuiImageSource, image.id);
}

void SetCursor(CursorShape shape) {
  if (CDesktop::Exists()) CDesktop::Instance().SetCursorShape(shape);
}

// How far `child` has to move, on each axis, for its start or end edge to lie `offset` inside that of `frame`.
Position DistanceToEdge(const CView& child, const CView& frame, int offset, bool start) {
  const gfx::IntRect from = child.GetBounds();
  const gfx::IntRect to = frame.GetBounds().Inset(offset);
  return start ? Position{to.left - from.left, to.top - from.top}
               : Position{to.right - from.right, to.bottom - from.bottom};
}

}  // namespace

void ShowImage(CView& view, ImageRef image) {
  if (image) SetImage(view, image);
  view.SetShowImage(static_cast<bool>(image));
}

std::optional<NotifyCode> NotifyCodeForKey(KeyAction action) {
  for (const auto& [key, code] : kNavigationKeys) {
    if (key == action) return code;
  }
  return std::nullopt;
}

std::optional<KeyAction> KeyForNotifyCode(NotifyCode notified) {
  for (const auto& [key, code] : kNavigationKeys) {
    if (code == notified) return key;
  }
  return std::nullopt;
}

CWidget* WidgetOf(const CView* view) {
  return view && view->GetComponent() ? view->GetComponent()->AsWidget() : nullptr;
}

WidgetReport WidgetReport::ForKey(KeyAction key) {
  if (key == KeyAction::kEnter) return {.event = WidgetEvent::kActivated, .key = key};
  if (key == KeyAction::kEscape) return {.event = WidgetEvent::kDismissed, .key = key};
  return {.event = WidgetEvent::kKey, .key = key};
}

CWidget::CWidget(CView& parent) : CWidgetBase(parent) { GetView().SetPointerResponsive(true); }

void CWidget::ApplyAttributes(const Layout& layout) {
  ApplyStyle(layout);
  ApplyGeometry(layout);

  CView& view = GetView();
  layout.Apply(attr::Enabled, view, &CView::SetEnabled);
  layout.Apply(attr::TracksLinkEnd, view, &CView::SetTracksLinkEnd);
  layout.Apply(attr::KeyForward, view, &CView::SetKeyForward);
}

void CWidget::ApplyStyle(const Layout& layout) {
  layout.Read(attr::TextColour, style_.text);
  layout.Read(attr::Background, style_.background);
  layout.Read(attr::BorderColour, style_.border);
  layout.Read(attr::FillColour, style_.fill);
  layout.Read(attr::Image, style_.image);
  layout.Read(attr::Icon, style_.icon);
  layout.Read(attr::SelectedColour, style_.selected);
  layout.Read(attr::Font, style_.font);
  layout.Read(attr::TextSize, style_.text_size);
  layout.Read(attr::CornerRadius, frame().corner_radius);
  layout.Read(attr::FrameInset, frame().inset);
  // For the containers, which have a single look.
  layout.Read(attr::BorderColour, frame().border);
  layout.Read(attr::FillColour, frame().fill);

  CView& view = GetView();
  layout.Apply(attr::TextColour, view, &CView::SetForegroundColour);
  layout.Apply(attr::Background, view, &CView::SetBackgroundColour);
  layout.Apply(attr::Alpha, view, &CView::SetAlpha);
  layout.Apply(attr::Fill, view, &CView::SetFillEnabled);
  layout.Apply(attr::Border, view, &CView::SetBorderEnabled);
  layout.Apply(attr::Shadow, view, &CView::SetShadowEnabled);
  // Whether the view shows it is for each class to say.
  if (const ImageRef image = layout.Get(attr::Image).value_or(ImageRef())) SetImage(view, image);
}

void CWidget::ApplyGeometry(const Layout& layout) {
  CView& view = GetView();
  if (const auto margin = layout.Get(attr::MarginX)) {
    view.SetMarginX(*margin);
    GetContentView().SetX(*margin);
    LayoutWidth();
  }
  if (const auto margin = layout.Get(attr::MarginY)) {
    view.SetMarginY(*margin);
    GetContentView().SetY(*margin);
    LayoutHeight();
  }
  layout.Apply(attr::X, view, &CView::SetX);
  layout.Apply(attr::Y, view, &CView::SetY);
  layout.Apply(attr::Width, view, &CView::SetWidth);
  layout.Apply(attr::Height, view, &CView::SetHeight);
  layout.Apply(attr::FitHeight, view, &CView::SetFitHeight);
  layout.Apply(attr::FitWidth, view, &CView::SetFitWidth);
  layout.Apply(attr::FitSize, view, &CView::SetFitToChildren);
}

void CWidget::StyleLabel(CTextLabel& label) const {
  if (style_.font) label.EditStyle().font = *style_.font;
  if (style_.text_size > 0) label.EditStyle().text_size = style_.text_size;
}

void CWidget::MakePartOf(CWidget& whole, std::function<void(const WidgetReport&)> handler) {
  is_part_ = true;
  context_ = &whole;
  callback_ = [&whole, handler = std::move(handler)](OwnerContext*, const WidgetReport& report) {
    const auto alive = whole.KeepAlive();
    handler(report);
  };
}

void CWidget::SetWidgetData(WidgetData data) {
  data_ = std::move(data);
  OnDataChanged();
}

void CWidget::SetBoundValue(Value value) {
  value_ = std::move(value);
  OnValueChanged();
}

void CWidget::SetState(WidgetState state) {
  state_ = state;
  GetView().SetVisible(state != WidgetState::kHidden);
  GetView().SetFocusable(state == WidgetState::kNormal);
}

void CWidget::RegisterFocus() {
  if (GetView().IsEnabled()) CFocusManager::Instance().AddFocusable(GetView(), IsInteractive());
}

void CWidget::SetLockedLook(bool locked) {
  locked_look_ = locked;
  UpdateStateColours();
}

Look CWidget::GetLook() const {
  if (state_ == WidgetState::kDisabled) return Look::kDisabled;
  if (hovered_) return focused_ ? Look::kHoveredFocused : Look::kHovered;
  return focused_ ? Look::kFocused : Look::kNormal;
}

void CWidget::UpdateStateColours() {
  SetFrameColours(style_.border.Nearest(GetLook()), style_.fill.Nearest(GetLook()));
}

void CWidget::OnPointerEnter(const PointerEvent& event) {
  const bool clickable = HasOwner() && GetView().IsEnabled();
  // A button that closed its own page never heard the pointer leave, so the hand is taken back here.
  if (!clickable && event.hit == &GetView()) SetCursor(CursorShape::kArrow);
  if (std::exchange(hovered_, true)) return;
  GetView().NotifyAncestor(NotifyCode::kPointerEntered);
  if (clickable) SetCursor(CursorShape::kHand);
}

void CWidget::OnPointerLeave(const PointerEvent&) {
  hovered_ = false;
  GetView().NotifyAncestor(NotifyCode::kPointerLeft);
  if (HasOwner() && GetView().IsEnabled()) SetCursor(CursorShape::kArrow);
}

void CWidget::OnFocusGained() {
  focused_ = true;
  LastFocusedView() = &GetView();
  GetView().NotifyAncestor(NotifyCode::kFocusGained);
}

void CWidget::OnFocusLost() {
  focused_ = false;
  GetView().NotifyAncestor(NotifyCode::kFocusLost);
}

bool CWidget::OnKey(KeyAction action) {
  const std::optional<NotifyCode> code = NotifyCodeForKey(action);
  if (code) GetView().NotifyAncestor(*code);
  return code.has_value();
}

void CWidget::OnNotify(NotifyCode code) {
  if (code == NotifyCode::kReveal || code == NotifyCode::kFocusGained || code == NotifyCode::kFocusLost) {
    GetView().NotifyAncestor(code);
  }
}

void CWidget::Report(const WidgetReport& report) {
  if (!callback_) return;
  const auto alive = KeepAlive();
  // A copy, since the owner may bind the widget anew.
  const OwnerCallback callback = callback_;
  callback(context_, report);
}

void CWidget::ReportIfEnabled(const WidgetReport& report) {
  if (HasOwner() && GetView().IsEnabled()) Report(report);
}

bool CWidget::IsCutOff(const CView& child, const CView& frame, Orientation axis, Edge edge) {
  const gfx::IntRect item = child.GetBounds();
  const gfx::IntRect viewport = frame.GetBounds();
  if (axis == Orientation::kVertical)
    return edge == Edge::kStart ? item.top < viewport.top : item.bottom > viewport.bottom;
  return edge == Edge::kStart ? item.left < viewport.left : item.right > viewport.right;
}

std::optional<CWidget::Edge> CWidget::CutOffEdge(const CView& child, const CView& frame, Orientation axis) {
  for (const Edge edge : {Edge::kStart, Edge::kEnd}) {
    if (IsCutOff(child, frame, axis, edge)) return edge;
  }
  return std::nullopt;
}

void CWidget::AnimateChildIntoView(CView& moved, const CView& child, const CView& frame, int offset, Orientation axis,
                                   Edge edge) {
  const Position distance = DistanceToEdge(child, frame, offset, edge == Edge::kStart);
  const Position start = moved.GetPosition();
  const Position end = start + (axis == Orientation::kVertical ? Position{0, distance.y} : Position{distance.x, 0});
  const auto step = [view = Weak<CView>(&moved), start, end](double t) {
    if (view) view->SetPosition({Interpolate(start.x, end.x, t), Interpolate(start.y, end.y, t)});
  };
  move_.emplace(AnimationOptions{.duration = kMoveMilliseconds, .easing = EaseInCubic, .on_progress = step});
  move_->Start();
}

void CWidget::AlignChildVertically(CView& moved, const CView& child, const CView& frame, int offset, Edge edge) {
  StopMoving();
  moved.SetY(moved.GetY() + DistanceToEdge(child, frame, offset, edge == Edge::kStart).y);
}

}  // namespace gui
