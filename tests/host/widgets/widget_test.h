// A desktop with one page on it, and an owner that notes what its widgets report.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "gui/containers/page_container.h"
#include "gui/core/focus_manager.h"
#include "gui/widgets/theme.h"
#include "tests/host/support/desktop_fixture.h"
#include "tests/host/support/printers.h"

namespace gui {

class WidgetTest : public support::DesktopTest, public OwnerContext {
 protected:
  template <typename Widget>
  Widget& AddOwned(const Layout& layout, CView* parent = nullptr) {
    Widget& widget = Add<Widget>(parent ? *parent : page, layout + attr::Enabled(true));
    widget.SetOwnerContext(this);
    widget.SetOwnerCallback([this](OwnerContext*, const WidgetReport& report) {
      events.push_back(report.event);
      if (report.event == WidgetEvent::kActivated) chosen.push_back(report.value);
      if (on_report) on_report(report);
    });
    return widget;
  }

  static void Bind(CWidget& widget, ValueKind kind, Value value, WidgetData data = {}) {
    widget.SetWidgetData(std::move(data));
    widget.SetValueKind(kind);
    widget.SetBoundValue(std::move(value));
  }

  static void Focus(const CWidget& widget) { CFocusManager::Instance().SetFocus(widget.GetView()); }

  static Position Middle(const CWidget& widget) {
    const CView& view = widget.GetView();
    return view.GetAbsPosition() + Position{view.GetWidth() / 2, view.GetHeight() / 2};
  }
  static sim::Step ClickOn(const CWidget& widget) { return sim::Click(Middle(widget).x, Middle(widget).y); }

  static Options Numbered(int count) {
    Options options;
    for (int i = 0; i < count; ++i) options.entries.push_back(u"Option " + ValueToText(i, ValueKind::kInt32));
    return options;
  }

  CView& page = Add<CPageContainer>(desktop(), Box(0, 0, 1024, 768) + attr::Background(theme::kBand)).GetChildHost();
  std::vector<WidgetEvent> events;
  std::vector<Value> chosen;  // The values of the kActivated among them.
  std::function<void(const WidgetReport&)> on_report;
};

}  // namespace gui
