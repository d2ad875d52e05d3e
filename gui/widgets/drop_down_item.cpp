/*
 * Shows the choice of a one-of question in a field and drops a list of the options from it. A
 * bound value passes through OnValueChanged and ShowChoice, which turn its index into a text and
 * colours. Open fills the list, places it and raises the field over its neighbours; Close hides it
 * and puts the siblings back in order. A pick in the list comes back through OnListReport and is
 * reported upwards, and the field itself changes when a value is bound.
 */
#include "gui/widgets/drop_down_item.h"

#include <algorithm>

#include "gui/core/focus_manager.h"
#include "gui/core/layout_scale.h"
#include "gui/widgets/labels.h"
#include "gui/widgets/option_text.h"
#include "platform/base/lifetime.h"

namespace gui {
namespace {

constexpr int kListGap = 2;  // Between the borders of the field and of the list.

// One at a time on the desktop.
struct OpenDropDown {
  Weak<CDropDownItem> item;
};

Weak<CDropDownItem>& OpenItem() { return StateOf<Lifetime::kSession, OpenDropDown>().item; }

}  // namespace

bool DropDownClosed() { return !OpenItem(); }

CDropDownItem::CDropDownItem(CView& parent)
    : CItemWidget(parent),
      label_(AddLineLabel(GetContentView())),
      button_(Create<CItemButton>(GetContentView())),
      list_(Create<COptionList>(GetView())) {
  ShowFrame(true);
  button_.MakePartOf(*this, [this](const WidgetReport& report) {
    if (report.event == WidgetEvent::kActivated) Activate();
  });
  list_.MakePartOf(*this, [this](const WidgetReport& report) { OnListReport(report); });
  list_.SetValueKind(ValueKind::kOneOf);
  list_.SetEnabled(true);
  // The list's visibility is the open state itself: IsOpen() reads nothing else.
  list_.GetView().SetVisible(false);
}

const Text& CDropDownItem::GetText() const { return label_.GetText(); }

CView& CDropDownItem::GetChildHost() { return label_.GetView(); }

void CDropDownItem::ReadAttributes(const Layout& layout) {
  StyleLabel(label_);
  if (const auto align = layout.Get(attr::LabelAlign)) SetTextVAlign(label_, *align);
  layout.Apply(attr::LabelX, label_.GetView(), &CView::SetX);
  layout.Read(attr::LabelRightInset, right_inset_);
  layout.Read(attr::KeepOnScreen, keep_on_screen_);
  layout.Read(attr::Shadow, framed_.shadow);
  layout.Read(attr::Border, framed_.border);
  ShowFrameParts();
  layout.Apply(attr::ButtonWidth, button_.GetView(), &CView::SetWidth);
  layout.Apply(attr::ButtonHeight, button_.GetView(), &CView::SetHeight);

  Layout list = layout.Only(attr::Font, attr::TextSize, attr::CornerRadius, attr::BorderColour, attr::ListTextColour,
                            attr::ListBackground, attr::RowTextColour, attr::RowBackground);
  // The list's background serves as its fill colour too, unless it is 0, which counts as none.
  if (const gfx::Colour fill = layout.Get(attr::ListBackground).value_or(0)) list += attr::FillColour(fill);
  list_.ApplyAttributes(list);
}

void CDropDownItem::ArrangeParts() {
  CView& button = button_.GetView();
  button.SetPosition({content_width() - padding().x - button.GetWidth(),
                      AlignIn(content_height(), button.GetHeight(), Align::kCentre)});

  CView& text = label_.GetView();
  // A status leaves no room for the button. With a content width of 200, the button at 180, the
  // label at 8 and an inset of 4, the text gets 168, or 188 as a status.
  const int right = shows_status_ ? content_width() : button.GetX();
  text.SetSize(std::max(right - text.GetX() - right_inset_, 0), content_height());
  ShrinkToFit(label_, TextSize(kDefaultTextSize), text.GetWidth(), text.GetHeight());
  list_.GetView().SetWidth(GetView().GetWidth());
}

void CDropDownItem::OnDataChanged() {
  // A page has many drop-downs and few are ever opened, so the rows are made only then.
  if (IsOpen() && data<Options>()) list_.SetWidgetData(*data<Options>());
}

void CDropDownItem::OnValueChanged() {
  const Options* options = data<Options>();
  // Other kinds of value use entry 0. The range test below also turns away options without
  // entries, as 0 >= 0.
  const uint64_t index = value_kind() == ValueKind::kOneOf ? GetBoundValue().number() : 0;
  if (!options || GetBoundValue().empty() || index >= options->entries.size()) return;
  // This only stores the coded colours; UpdateStateColours applies them, after Rearrange has
  // fitted the new text.
  ShowChoice(*options, options->entries[index]);
  Rearrange();
  UpdateStateColours();
}

void CDropDownItem::ShowChoice(const Options& options, TextView entry) {
  const std::optional<ColouredText> status = value_kind() == ValueKind::kOneOf ? ParseStatus(options) : std::nullopt;
  const ColouredText plain{options.title ? TextView(*options.title) : entry};
  // The first that applies wins: a status, an entry with colours of its own, the options' title,
  // the bare entry.
  const ColouredText shown = status ? *status : ParseColouredOption(entry).value_or(plain);
  label_.SetText(shown.text);
  coded_text_ = shown.colour;
  coded_fill_ = shown.background;

  if (std::exchange(shows_status_, status.has_value()) == shows_status_) return;
  ShowFrameParts();
  button_.SetState(shows_status_ ? WidgetState::kHidden : GetState());
}

// A status is a plain text, without the outline of a field.
void CDropDownItem::ShowFrameParts() {
  // framed_ keeps the layout's wish apart from the status, so neither overwrites the other.
  GetView().SetShadowEnabled(framed_.shadow && !shows_status_);
  GetView().SetBorderEnabled(framed_.border && !shows_status_);
}

void CDropDownItem::SetState(WidgetState state) {
  // Any state but the normal one closes the list, before the new state is set.
  if (state != WidgetState::kNormal) Close();
  CItemWidget::SetState(state);
  button_.SetState(shows_status_ ? WidgetState::kHidden : state);
}

void CDropDownItem::UpdateStateColours() {
  const Look look = GetLook();
  const bool disabled = look == Look::kDisabled;
  label_.GetView().SetForegroundColour(coded_text_ && !disabled ? coded_text_ : TextColour());
  // Hovering also overrides the coded fill, so that the field still answers the pointer; the coded
  // text colour gives way only to the disabled look.
  const bool coded_fill = coded_fill_ && !disabled && look != Look::kHovered;
  SetFrameColours(style().border.Nearest(look), coded_fill ? coded_fill_ : style().fill.Nearest(look));
  button_.ApplyAttributes(attr::Image(style().image.Nearest(look)));
}

void CDropDownItem::Activate() {
  if (IsOpen()) {
    Close();
  } else {
    Open();
  }
}

void CDropDownItem::Open() {
  // Moving the focus can run the handlers of other widgets, so the item is held until the end of
  // the method.
  const auto alive = KeepAlive();
  // The focus moves first: another drop-down that had it closes in its OnFocusLost, and restores
  // its siblings before this one raises anything.
  if (!IsFocused()) CFocusManager::Instance().SetFocus(GetView());
  // The rows must be there before PlaceList, which reads the list's height.
  BindList();
  list_.GetView().SetVisible(true);
  PlaceList();
  // The list hangs over the rows below, so raising the field within its own row is not enough: the
  // row is raised among its siblings too.
  if (CView* row = GetView().FindComponentAncestor()) Raise(*row);
  Raise(GetView());
  OpenItem() = this;
}

void CDropDownItem::BindList() {
  list_.SetWidgetData(data<Options>() ? WidgetData(*data<Options>()) : WidgetData());
  list_.SetBoundValue(GetBoundValue());
}

void CDropDownItem::PlaceList() {
  const gfx::IntRect field = GetView().GetBounds();
  const int height = list_.GetView().GetHeight();
  // Each view has a clear margin around its border.
  const int gap = ScaleY(kListGap) - 2 * (frame().inset - 1);
  int top = field.bottom + gap;

  const CView* row = GetView().FindComponentAncestor();
  const CView* page = row ? row->FindComponentAncestor() : nullptr;
  if (keep_on_screen_ && page && top + height > page->GetBounds().bottom) {
    // With room on neither side, it is better to cover the field than to lose options.
    top = std::max(field.top - gap - height, page->GetBounds().top);
  }
  // The list is a child of the field's view, so its place counts from the field's top. With a
  // field from 300 to 330, a gap of -2, a list 100 high and a page from 0 to 400, the list would
  // end at 428. It goes above instead, to 202, which is -98 here.
  list_.GetView().SetPosition({0, top - field.top});
}

void CDropDownItem::Raise(CView& view) {
  Raised& raised = raised_.emplace_back(Raised{&view, {}});
  // The siblings above the view must be noted before Raise, which changes the order.
  for (CView* next = view.GetNextSibling(); next; next = next->GetNextSibling()) raised.followers.emplace_back(next);
  view.Raise();
}

void CDropDownItem::RestoreOrder() {
  // raised_ is emptied first, so a call that comes in during a relayout does not restore the same
  // views again.
  for (const Raised& raised : std::exchange(raised_, {})) {
    CView* parent = raised.view ? raised.view->GetParent() : nullptr;
    if (!parent) continue;
    std::vector<CView*> followers;
    for (const Weak<CView>& follower : raised.followers) {
      // A sibling that is gone or has moved to another parent since is left out.
      if (follower && follower->GetParent() == parent) followers.push_back(follower.get());
    }
    // With siblings A B C D, raising B gave A C D B; putting the followers C and D back on top
    // gives A B C D.
    parent->ReorderChildren(followers);
    parent->Relayout();
  }
}

void CDropDownItem::Close() {
  if (!IsOpen()) return;
  list_.GetView().SetVisible(false);
  RestoreOrder();
  // Another drop-down may have taken the place already, and its entry must stay.
  if (OpenItem() == this) OpenItem().reset();
  GetView().NotifyAncestor(NotifyCode::kLayoutChanged);
  GetView().NotifyAncestor(NotifyCode::kContentsChanged);
}

void CDropDownItem::OnListReport(const WidgetReport& report) {
  // Every report closes the list, but only a pick is passed on. Closing comes first, so that the
  // receiver finds the drop-down closed and can bind options anew.
  Close();
  if (report.event == WidgetEvent::kActivated) Report(report);
}

void CDropDownItem::OnClick(const PointerEvent& event) {
  // A click on the list's frame or beside its thumb climbs up to here, and means nothing.
  const bool on_list = event.hit && event.hit->IsInside(list_.GetView());
  if (IsInteractive() && !on_list) Activate();
}

void CDropDownItem::OnReleaseElsewhere(const PointerEvent& event) {
  // The list is inside this view, so a release on it does not count as elsewhere. Without a hit
  // the list stays open.
  if (event.hit && !event.hit->IsInside(GetView())) Close();
}

void CDropDownItem::OnFocusLost() {
  Close();
  CItemWidget::OnFocusLost();
}

bool CDropDownItem::OnKey(KeyAction action) {
  if (IsOpen()) {
    // Left and right close the list and go no further; the other keys belong to the list while it
    // is open.
    if (action != KeyAction::kLeft && action != KeyAction::kRight) return list_.OnKey(action);
    Close();
    return true;
  }
  switch (action) {
    case KeyAction::kEnter:
      Open();
      return true;
    case KeyAction::kPlus:
    case KeyAction::kMinus:
      // The closed list may have no rows or an old value, so it is bound before it steps the
      // choice. It stays hidden.
      BindList();
      return list_.OnKey(action);
    default:
      return CItemWidget::OnKey(action);
  }
}

}  // namespace gui
