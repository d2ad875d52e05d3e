// Measures the toolkit inside the emulator. Times are in blends.
#include <algorithm>
#include <functional>
#include <limits>

#include "gui/containers/flow_container.h"
#include "gui/containers/page_container.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/core/animation.h"
#include "gui/core/clock.h"
#include "gui/core/focus_manager.h"
#include "gui/fan/fan_curve_container.h"
#include "gui/render/frame_buffer.h"
#include "gui/render/render_root.h"
#include "gui/widgets/item_button.h"
#include "gui/widgets/text_item.h"
#include "gui/widgets/theme.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/uefi/event.h"
#include "tests/vm/modules/blend.h"
#include "tests/vm/modules/gui_probe.h"

namespace probe {
namespace {

using namespace gui;
using Work = std::function<void()>;

constinit decltype(uefi::GraphicsOutputProtocol::Blt) real_blt = nullptr;
constinit size_t pixels_sent = 0;
constinit int64_t blend_microseconds = 1;

Status EFIAPI CountingBlt(uefi::GraphicsOutputProtocol* self, uefi::BltPixel* buffer, uefi::BltOperation operation,
                          size_t from_x, size_t from_y, size_t to_x, size_t to_y, size_t width, size_t height,
                          size_t delta) {
  pixels_sent += width * height;
  return real_blt(self, buffer, operation, from_x, from_y, to_x, to_y, width, height, delta);
}

// The best of several runs, since the host does other things too.
int64_t Microseconds(const Work& work, int runs = 9, const Work& prepare = {}) {
  int64_t best = std::numeric_limits<int64_t>::max();
  for (int run = 0; run < runs; ++run) {
    if (prepare) prepare();
    const int64_t start = NowMicroseconds();
    work();
    best = std::min(best, NowMicroseconds() - start);
  }
  return best;
}

void ReportBlends(TextView name, int64_t microseconds) {
  const int64_t hundredths = microseconds * 100 / blend_microseconds;
  Log("Bench: %s_blends %d.%02d", name, hundredths / 100, hundredths % 100);
}

void ReportPixels(TextView name, const Work& work) {
  pixels_sent = 0;
  work();
  Log("Bench: %s_pixels %d", name, pixels_sent);
}

void Draw() { CApplication::Instance().RunDrawPass(); }

void FinishAnimations() {
  do Draw();
  while (!CAnimationManager::Instance().IsIdle());
}

void PressKey(KeyAction action) {
  CFocusManager::Instance().OnKey(action);
  Draw();
}

template <typename Widget>
void AddText(CWidget& row, const Layout& layout, const Text& text) {
  auto& item = Add<Widget>(row.GetChildHost(), layout);
  item.SetValueKind(ValueKind::kText);
  item.SetBoundValue(text);
}

// Like a setup page: each row has a prompt that takes the focus, and a value.
CView& BuildPage(int rows) {
  auto& page = Add<CPageContainer>(CDesktop::Instance().GetView(), Size(1024, 768) + attr::Background(theme::kBand));
  auto& list = Add<CVerticalListContainer>(page.GetChildHost(), Box(0, 140, 837, 456));
  for (int index = 0; index < rows; ++index) {
    auto& row = Add<CFlowContainer>(list.GetChildHost(), attr::Width(816) + attr::FitHeight(true) + attr::PaddingX(20) +
                                                             attr::PaddingY(5) + theme::kRowHighlight);
    AddText<CItemButton>(row, Size(500, 25) + theme::kListRow + attr::Enabled(true),
                         Format(u"Setting number %d", index));
    AddText<CTextItem>(row, Size(250, 25) + theme::kLabel, u"Enabled");
  }
  CApplication::Instance().FocusFirst();
  Draw();
  return page.GetView();
}

void MeasureList(int rows) {
  CView* page = nullptr;
  ReportBlends(Format(u"build_%d_rows", rows), Microseconds([&] { page = &BuildPage(rows); }, 1));
  ReportBlends(Format(u"focus_move_%d_rows", rows), Microseconds([] { PressKey(KeyAction::kDown); }));

  // The key and one frame that shows the list scrolled by a row.
  const auto go_to_last_visible_row = [] {
    PressKey(KeyAction::kHome);
    FinishAnimations();
    for (int i = 0; i < 12; ++i) PressKey(KeyAction::kDown);
  };
  int64_t frame = std::numeric_limits<int64_t>::max();
  for (int run = 0; run < 5; ++run) {
    go_to_last_visible_row();
    const int64_t key = Microseconds([] { CFocusManager::Instance().OnKey(KeyAction::kDown); }, 1);
    uefi::Stall(uefi::Milliseconds(110));
    frame = std::min(frame, key + Microseconds(Draw, 1));
  }
  ReportBlends(Format(u"scrolling_key_%d_rows", rows), frame);
  page->RemoveFromParent();
}

// One step of a point that is dragged across the fan page's curve editor: the move and the frame that shows it.
void MeasureFanPointDrag() {
  constexpr Position kOffset = {10, 10};
  constexpr uefi::FanCurve kCurve{{0, 100, 200, 300, 371}, {200, 180, 120, 60, 20}};
  auto& page = Add<CPageContainer>(CDesktop::Instance().GetView(), Size(1024, 768) + attr::Background(theme::kBand));
  auto& editor = Add<CFanCurveContainer>(
      page.GetChildHost(), Box(325, 244, 515, 266) + attr::CurveOffsetX(kOffset.x) + attr::CurveOffsetY(kOffset.y));
  editor.SetProfile({.mode = uefi::FanMode::kManual, .manual = kCurve});
  editor.SetFanCurveMode(uefi::FanMode::kManual);
  FinishAnimations();

  const Position grip = kOffset + Position{kCurve.x[2], kCurve.y[2]};
  editor.OnPointerDown({grip.x, grip.y});
  int step = 0;
  ReportBlends(u"fan_point_drag_step", Microseconds([&] {
                 ++step;
                 editor.OnDrag({grip.x + step % 40, grip.y - step % 30});
                 Draw();
               }));
  editor.OnPointerUp({});
  page.GetView().RemoveFromParent();
}

void MeasureToolkit() {
  real_blt = std::exchange(CFrameBuffer::Instance().GetGraphics()->Blt, CountingBlt);
  blend_microseconds = BlendMicroseconds(1024, 768);
  Log("Bench: blend_microseconds %d", blend_microseconds);

  CView& page = BuildPage(20);
  ReportPixels(u"idle_pass", [] { CApplication::Instance().RunModalPass(); });
  ReportPixels(u"cursor_move", [] { CDesktop::Instance().GetCursorView().SetPosition({100, 200}), Draw(); });
  ReportPixels(u"focus_move", [] { PressKey(KeyAction::kDown); });
  ReportBlends(u"full_composite", Microseconds([] { CRenderRoot::Instance().InvalidateScreen(), Draw(); }));
  page.RemoveFromParent();

  MeasureList(20);
  MeasureList(1000);
  MeasureFanPointDrag();
  Log("Bench: done");
  CApplication::Instance().RunMainLoop();
}

}  // namespace

Status StartToolkitBench() { return InstallScene<MeasureToolkit>(); }

}  // namespace probe
