#include "frontend/tree/page_items.h"

#include <utility>

#include "engine/hii/strings.h"
#include "gui/containers/flow_container.h"
#include "gui/containers/horizontal_list_container.h"
#include "gui/containers/page_container.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/core/application.h"
#include "gui/widgets/divider.h"
#include "gui/widgets/drop_down_item.h"
#include "gui/widgets/image_item.h"
#include "gui/widgets/item_button.h"
#include "gui/widgets/option_list.h"
#include "gui/widgets/text_item.h"
#include "gui/widgets/toggle_switch.h"
#include "gui/widgets/value_edit_box.h"

namespace frontend {

using gui::Value;
using gui::ValueKind;
using gui::WidgetEvent;
using gui::WidgetReport;

TextSource::TextSource(uefi::StringId id) : function_([id] { return engine::EngineString(id); }) {}
TextSource::TextSource(Text text) : function_([text = std::move(text)] { return text; }) {}

class PageItemDesc::Item final : public UiItem {
 public:
  using Handler = std::function<bool(UiNode&, const WidgetReport&)>;

  void SetHandler(WidgetEvent event, Handler handler) {
    std::erase_if(handlers_, [event](const auto& entry) { return entry.first == event; });
    handlers_.emplace_back(event, std::move(handler));
  }

  ValueKind GetValueKind() const override { return kind; }
  gui::WidgetData BuildWidgetData() override { return data ? data() : gui::WidgetData(); }
  Value GetItemValue() override { return value(); }
  bool TakesFocus() const override { return takes_focus; }

  gui::WidgetState ItemConditionState() override {
    if (visible && !visible()) return gui::WidgetState::kHidden;
    return enabled && !enabled() ? gui::WidgetState::kDisabled : gui::WidgetState::kNormal;
  }

  bool OnReport(UiNode& node, const WidgetReport& report) override {
    for (const auto& [event, handler] : handlers_) {
      if (event == report.event) return handler(node, report);
    }
    return false;
  }

  ValueKind kind = ValueKind::kNone;
  std::function<Value()> value;
  std::function<gui::WidgetData()> data;
  std::function<bool()> visible;
  std::function<bool()> enabled;
  bool takes_focus = false;
  bool puts_input_panel_away = false;

 private:
  std::vector<std::pair<WidgetEvent, Handler>> handlers_;
};

PageItemDesc::PageItemDesc(WidgetType type, LayoutRef layout)
    : node_(MakeRef<UiNode>(type, layout, std::make_unique<Item>())) {}

PageItemDesc::Item& PageItemDesc::item() const { return static_cast<Item&>(node_->item()); }

PageItemDesc& PageItemDesc::At(int x, int y) { return With(attr::X(x)).With(attr::Y(y)); }
PageItemDesc& PageItemDesc::At(int x, int y, int width, int height) { return At(x, y).Sized(width, height); }
PageItemDesc& PageItemDesc::Sized(int width, int height) { return With(attr::Width(width)).With(attr::Height(height)); }

PageItemDesc& PageItemDesc::With(gui::WidgetAttr attribute) {
  node_->Amend(attribute);
  return *this;
}

PageItemDesc& PageItemDesc::With(LayoutRef more) {
  node_->Amend(*more);
  return *this;
}

void PageItemDesc::Hold(const PageItemDesc& child) {
  if (child.included_) node_->AppendChildNode(child);
}

PageItemDesc& PageItemDesc::Holding(std::initializer_list<PageItemDesc> children) {
  for (const PageItemDesc& child : children) Hold(child);
  return *this;
}

PageItemDesc& PageItemDesc::Holding(const std::vector<PageItemDesc>& children) {
  for (const PageItemDesc& child : children) Hold(child);
  return *this;
}

PageItemDesc& PageItemDesc::Named(Weak<UiNode>& name) {
  name = node_;
  return *this;
}

PageItemDesc& PageItemDesc::OnlyIf(bool condition) {
  included_ = condition;
  return *this;
}

PageItemDesc& PageItemDesc::Showing(TextSource text, ValueKind kind) {
  return Bound(kind, [text = std::move(text)] { return Value(text()); });
}

PageItemDesc& PageItemDesc::Bound(ValueKind kind, std::function<Value()> value) {
  item().kind = kind;
  item().value = std::move(value);
  return *this;
}

PageItemDesc& PageItemDesc::WithData(std::function<gui::WidgetData()> data) {
  item().data = std::move(data);
  return *this;
}

PageItemDesc& PageItemDesc::VisibleWhen(std::function<bool()> condition) {
  item().visible = std::move(condition);
  return *this;
}

PageItemDesc& PageItemDesc::EnabledWhen(std::function<bool()> condition) {
  item().enabled = std::move(condition);
  return *this;
}

PageItemDesc& PageItemDesc::TakingFocus(bool takes_focus) {
  item().takes_focus = takes_focus;
  return *this;
}

PageItemDesc& PageItemDesc::WithTooltip(uefi::StringId text, TooltipPlace place) {
  return With(attr::ReportHover(true))
      .On(WidgetEvent::kPointerEntered, [=](UiNode& node, const WidgetReport&) { ShowTooltip(node, text, place); })
      .On(WidgetEvent::kHoverEnded, [](UiNode&, const WidgetReport&) { HideTooltip(); });
}

PageItemDesc& PageItemDesc::WithoutInputPanel(bool away) {
  item().puts_input_panel_away = away;
  return *this;
}

PageItemDesc& PageItemDesc::On(WidgetEvent event, std::function<void(UiNode&, const WidgetReport&)> handler) {
  item().SetHandler(event, [handler = std::move(handler)](UiNode& node, const WidgetReport& report) {
    handler(node, report);
    return true;
  });
  return *this;
}

PageItemDesc& PageItemDesc::OnActivate(Action action) {
  return On(WidgetEvent::kActivated, [action = std::move(action)](UiNode&, const WidgetReport&) { action(); });
}

PageItemDesc& PageItemDesc::OnChange(std::function<void(const Value&)> handler) {
  return On(WidgetEvent::kActivated, [handler = std::move(handler)](UiNode& node, const WidgetReport& report) {
    if (!report.value.empty()) handler(report.value);
    node.MarkForRefresh(RefreshLevel::kFull);
    RefreshNodeTree(node);
  });
}

PageItemDesc& PageItemDesc::OnDismiss(Action action) {
  return On(WidgetEvent::kDismissed, [action = std::move(action)](UiNode&, const WidgetReport&) { action(); });
}

PageItemDesc& PageItemDesc::OnTick(Action action) {
  return On(WidgetEvent::kTick, [action = std::move(action)](UiNode&, const WidgetReport&) { action(); });
}

PageItemDesc& PageItemDesc::OnKey(std::function<bool(const uefi::KeyRecord&)> handler) {
  item().SetHandler(WidgetEvent::kKey, [handler = std::move(handler)](UiNode&, const WidgetReport&) {
    return handler(uefi::KeyRecord(gui::CApplication::Instance().GetLastKey()));
  });
  return *this;
}

bool PutsInputPanelAway(const UiNode& page) {
  return static_cast<const PageItemDesc::Item&>(page.item()).puts_input_panel_away;
}

PageItemDesc Page(const char* name, LayoutRef layout) {
  PageItemDesc page = Item<gui::CPageContainer>(layout);
  page.node_->SetName(name);
  return page;
}

PageItemDesc Dialog(const char* name) {
  PageItemDesc dialog = Item<gui::CSlidingPageContainer>(theme::kDimmedScreen);
  dialog.node_->SetName(name);
  return dialog;
}

PageItemDesc Panel(LayoutRef layout) { return Item<gui::CPageContainer>(layout); }
PageItemDesc Column(LayoutRef layout) { return Item<gui::CVerticalListContainer>(layout); }
PageItemDesc Row(LayoutRef layout) { return Item<gui::CHorizontalListContainer>(layout); }
PageItemDesc Flow(LayoutRef layout) { return Item<gui::CFlowContainer>(layout); }

PageItemDesc Label(TextSource text, LayoutRef layout) { return Item<gui::CTextItem>(layout).Showing(std::move(text)); }
PageItemDesc Picture(gui::ImageRef image) { return Item<gui::CImageItem>().With(attr::Image(image)); }
PageItemDesc Fill(gfx::Colour colour) { return Item<gui::CImageItem>().With(attr::Background(colour)); }
PageItemDesc Divider(LayoutRef layout) { return Item<gui::CDivider>(layout); }

PageItemDesc Button(TextSource text, LayoutRef layout, Action action) {
  return Item<gui::CItemButton>(layout).TakingFocus().Showing(std::move(text)).OnActivate(std::move(action));
}

PageItemDesc Switch(std::function<bool()> state, std::function<void(bool)> set, LayoutRef layout) {
  return Item<gui::CToggleSwitch>(layout)
      .TakingFocus()
      .Bound(ValueKind::kCheckbox, std::move(state))
      .OnChange([set = std::move(set)](const Value& value) { set(value.number() != 0); });
}

PageItemDesc TextEdit(TextSource text, uint16_t longest, std::function<void(TextView)> set, LayoutRef layout) {
  return Item<gui::CValueEditBox>(layout)
      .TakingFocus()
      .Showing(std::move(text))
      .WithData([longest] {
        return gui::TextLimits{0, longest};
      })
      .OnChange([longest, set = std::move(set)](const Value& value) { set(value.text().substr(0, longest)); });
}

PageItemDesc NumberEdit(std::function<uint16_t()> number, uint16_t least, uint16_t most,
                        std::function<void(uint16_t)> set, LayoutRef layout) {
  return Item<gui::CValueEditBox>(layout)
      .TakingFocus()
      .Bound(ValueKind::kUint16, std::move(number))
      .WithData([=] {
        return gui::NumberLimits{least, most, 1, gui::NumberDisplay::kUnsignedDecimal};
      })
      .OnChange([set = std::move(set)](const Value& value) { set(static_cast<uint16_t>(value.number())); });
}

namespace {

PageItemDesc Offering(PageItemDesc list, Choice choice) {
  return list.TakingFocus()
      .WithData([entries = std::move(choice.entries)] { return gui::Options{entries()}; })
      .Bound(ValueKind::kOneOf, [current = std::move(choice.current)] { return current ? current() : 0; })
      .OnChange([choose = std::move(choice.choose)](const Value& value) { choose(value.number()); });
}

}  // namespace

PageItemDesc DropDown(Choice choice, LayoutRef layout) {
  return Offering(Item<gui::CDropDownItem>(layout), std::move(choice));
}

PageItemDesc ChoiceList(Choice choice, LayoutRef layout) {
  return Offering(Item<gui::COptionList>(layout), std::move(choice));
}

}  // namespace frontend
