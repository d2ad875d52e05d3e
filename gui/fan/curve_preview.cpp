#include "gui/fan/curve_preview.h"

#include <algorithm>

#include "art/images.h"
#include "gui/image/image_cache.h"

namespace gui {
namespace {

constexpr gfx::Colour kHistoryLineColour = 0x77FFFFFF;

}  // namespace

CCurvePreview::CCurvePreview(CView& parent) : CWidget(parent) {}

void CCurvePreview::ApplyAttributes(const Layout& layout) {
  CWidget::ApplyAttributes(layout);
  if (const auto width = layout.Get(attr::Width)) samples_.resize(static_cast<size_t>(std::max(*width, 0)));
  if (const auto profile = layout.Get(attr::CurveProfile)) profile_ = **profile;
  if (const auto display = layout.Get(attr::CurveStyle)) display_ = **display;
  layout.Read(attr::CurveOffsetX, offset_.x);
  layout.Read(attr::CurveOffsetY, offset_.y);
  layout.Read(attr::LineColour, line_colour_);
  if (const auto ticks = layout.Get(attr::TimerTicks)) {
    timer_ = CTimerManager::Instance().AddCallbackTimer(*ticks, [this] { Report({WidgetEvent::kTick}); });
  }
  GetView().SetShowImage(true);
  GetView().MarkDirty();
}

void CCurvePreview::SetProfile(const uefi::FanCurveProfile& profile) {
  profile_ = profile;
  GetView().MarkDirty();
}

void CCurvePreview::AppendSample(uint16_t sample) {
  samples_.push_back(sample);
  samples_.erase(samples_.begin());
  GetView().MarkDirty();
}

void CCurvePreview::Paint(gfx::Canvas& canvas) {
  CWidget::Paint(canvas);
  if (display_.shows_curve) {
    PaintCurve(canvas);
  } else if (display_.full_scale != 0 && !samples_.empty()) {
    PaintHistory(canvas);
  }
}

void CCurvePreview::PaintCurve(gfx::Canvas& canvas) const {
  const uefi::FanCurve* stored = profile_.CurveOf(profile_.mode);
  if (stored == nullptr) return;
  uefi::FanCurve curve = *stored;
  // The manual curve's first point is only the limit of the others.
  if (profile_.mode == uefi::FanMode::kManual) curve.y[0] = curve.y[1];
  DrawCurveLine(canvas, LineOfCurve(curve, GetView(), offset_), line_colour_);
}

const gfx::Bitmap* CCurvePreview::HistoryFill() {
  const CView& view = GetView();
  if (history_fill_ && history_fill_->width() == view.GetWidth() && history_fill_->height() == view.GetHeight()) {
    return &*history_fill_;
  }
  const gfx::Bitmap* column = CImageCache::Instance().GetById(kGuiImageSource, art::kHistoryFill);
  history_fill_ = column ? gfx::Bitmap::Create(view.GetWidth(), view.GetHeight()) : std::nullopt;
  if (!history_fill_) return nullptr;
  for (int y = 0; y < history_fill_->height(); ++y) {
    std::ranges::fill(history_fill_->Row(y), column->At(0, y * column->height() / history_fill_->height()));
  }
  history_fill_->set_opaque(column->opaque());
  return &*history_fill_;
}

void CCurvePreview::PaintHistory(gfx::Canvas& canvas) {
  const int height = GetView().GetHeight();
  std::vector<gfx::Point> line;
  line.reserve(samples_.size());
  for (const uint16_t sample : samples_) {
    const int y = height - height * std::min(sample, display_.full_scale) / display_.full_scale;
    line.push_back({static_cast<float>(line.size()), static_cast<float>(y)});
  }

  const gfx::Rect bounds = gfx::ToRect(gfx::IntRect::FromSize(GetView().GetWidth(), height));
  if (const gfx::Bitmap* fill = HistoryFill()) {
    gfx::Path area = gfx::Path::Polyline(line);
    area.LineTo({line.back().x, bounds.bottom});
    area.LineTo({0, bounds.bottom});
    area.Close();
    const gfx::ScopedSave save(canvas);
    canvas.ClipPath(area);
    canvas.DrawBitmapRect(*fill, bounds);
  }
  canvas.DrawPolyline(line, {.colour = kHistoryLineColour});
}

}  // namespace gui
