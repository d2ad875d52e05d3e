// The base of all widgets and containers: what a page binds to them, and how they answer. A page sets a widget up in
// this order, and repeats the second line whenever something has changed:
//
//   SetOwnerContext, ApplyAttributes, SetOwnerCallback,
//   SetWidgetData, SetValueKind, SetBoundValue, SetEnabled, SetState, RegisterFocus.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "gui/core/animation.h"
#include "gui/widgets/attributes.h"
#include "gui/widgets/value.h"
#include "gui/widgets/widget_base.h"
#include "gui/widgets/widget_data.h"
#include "gui/widgets/widget_event.h"

namespace gui {

class CTextLabel;

enum class WidgetState : uint8_t { kNormal, kDisabled, kHidden };

// What the attributes say of a widget's appearance.
struct Style {
  static constexpr gfx::Colour kText = 0xFF404040;
  static constexpr gfx::Colour kActiveBorder = 0xFFF2B700;
  static constexpr gfx::Colour kFill = 0x33FFFFFF;
  static constexpr gfx::Colour kDisabledFill = 0x0CFFFFFF;

  PerLook<gfx::Colour> text{{kText}};
  PerLook<gfx::Colour> background;
  PerLook<gfx::Colour> border{{gfx::kWhite, kActiveBorder, 0, kActiveBorder}};
  PerLook<gfx::Colour> fill{{kFill, kFill, kDisabledFill, kFill}};
  PerLook<ImageRef> image;
  PerLook<ImageRef> icon;
  gfx::Colour selected = 0;
  const Guid* font = nullptr;
  int text_size = 0;  // 0 leaves the choice to the widget.
};

// Stretches the picture over the view; without a picture, switches the view's image off.
void ShowImage(CView& view, ImageRef image);

// The notification with which a key that moves the focus is left to the containers, and the way back.
std::optional<NotifyCode> NotifyCodeForKey(KeyAction action);
std::optional<KeyAction> KeyForNotifyCode(NotifyCode code);

class CWidget : public CWidgetBase, private OwnerContext {
 public:
  // --- Binding.

  // The lengths are pixels of the screen: see Layout::Scaled(). Applying a further layout changes only what it gives.
  virtual void ApplyAttributes(const Layout& layout);

  OwnerContext* GetOwnerContext() const { return context_; }
  void SetOwnerContext(OwnerContext* context) { context_ = context; }
  void SetOwnerCallback(OwnerCallback callback) { callback_ = std::move(callback); }
  // For a widget that is a part of another: it reports to `handler`.
  void MakePartOf(CWidget& whole, std::function<void(const WidgetReport&)> handler);
  bool IsPart() const { return is_part_; }

  void SetWidgetData(WidgetData data);
  void SetValueKind(ValueKind kind) { value_kind_ = kind; }
  const Value& GetBoundValue() const { return value_; }
  void SetBoundValue(Value value);

  // Whether the widget takes input at all, as opposed to a label. The state says whether it does just now.
  void SetEnabled(bool enabled) { GetView().SetEnabled(enabled); }
  WidgetState GetState() const { return state_; }
  virtual void SetState(WidgetState state);
  void RegisterFocus();

  // The view in which the widgets of child nodes are made.
  virtual CView& GetChildHost() { return GetView(); }

  // --- Behaviour.

  // What Enter or a click does.
  virtual void Activate() {}
  // Shows the present look. In this class, that is the colours of the frame.
  virtual void UpdateStateColours();
  // Switches and toggle buttons then look disabled although they are not.
  void SetLockedLook(bool locked);

  bool IsHovered() const { return hovered_; }
  bool IsFocused() const { return focused_; }
  Look GetLook() const;

  // These tell the nearest enclosing component; none of them changes the look.
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  bool OnKey(KeyAction action) override;
  // Passes on kReveal, kFocusGained and kFocusLost.
  void OnNotify(NotifyCode code) override;

  CWidget* AsWidget() final { return this; }

 protected:
  enum class Edge : uint8_t { kStart, kEnd };

  explicit CWidget(CView& parent);

  virtual void OnDataChanged() {}
  virtual void OnValueChanged() {}

  Style& style() { return style_; }
  const Style& style() const { return style_; }
  ValueKind value_kind() const { return value_kind_; }
  template <typename Record>
  const Record* data() const {
    return std::get_if<Record>(&data_);
  }
  bool IsInteractive() const { return state_ == WidgetState::kNormal; }
  bool HasLockedLook() const { return locked_look_; }
  void SetFocused(bool focused) { focused_ = focused; }
  void SetHovered(bool hovered) { hovered_ = hovered; }
  // Hands the font and the text size on, where the attributes gave them.
  void StyleLabel(CTextLabel& label) const;

  // The owner may remove the widget from the tree. Unless it is within one of the view's own events, a caller that
  // goes on afterwards needs KeepAlive().
  void Report(const WidgetReport& report);
  // Reports only if there is an owner context too, and the view is enabled.
  void ReportIfEnabled(const WidgetReport& report);
  bool HasOwner() const { return callback_ && context_; }

  // Whether that edge of `child` lies beyond the same edge of `frame`, along `axis`.
  static bool IsCutOff(const CView& child, const CView& frame, Orientation axis, Edge edge);
  // The edge at which `child` is cut off, the start first.
  static std::optional<Edge> CutOffEdge(const CView& child, const CView& frame, Orientation axis);
  // Moves `moved` until that edge of its descendant `child` lies `offset` inside the same edge of `frame`.
  void AnimateChildIntoView(CView& moved, const CView& child, const CView& frame, int offset, Orientation axis,
                            Edge edge);
  // The same at once.
  void AlignChildVertically(CView& moved, const CView& child, const CView& frame, int offset, Edge edge);
  void StopMoving() { move_.reset(); }

 private:
  void ApplyGeometry(const Layout& layout);
  void ApplyStyle(const Layout& layout);

  Style style_;
  WidgetState state_ = WidgetState::kNormal;
  bool hovered_ = false;
  bool focused_ = false;
  bool locked_look_ = false;
  bool is_part_ = false;

  OwnerContext* context_ = nullptr;
  OwnerCallback callback_;
  ValueKind value_kind_ = ValueKind::kNone;
  Value value_;
  WidgetData data_;

  std::optional<CAnimation> move_;
};

// The widget of a view, if it has one.
CWidget* WidgetOf(const CView* view);

}  // namespace gui
