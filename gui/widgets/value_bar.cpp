#include "gui/widgets/value_bar.h"

#include <algorithm>

namespace gui {
namespace {

constexpr gfx::Colour kBarColour = 0xFFF08040;
constexpr int kRim = 1;
constexpr int kWhole = 100;

}  // namespace

CValueBar::CValueBar(CView& parent) : CItemWidget(parent), bar_(GetContentView().AddChild()) {
  GetView().SetBackgroundColour(gfx::kWhite);
  bar_.SetPosition({kRim, kRim});
  bar_.SetBackgroundColour(kBarColour);
}

int CValueBar::Percent() const {
  const Progress* progress = GetBoundValue().progress();
  if (!progress) return std::clamp(static_cast<int32_t>(GetBoundValue().number()), 0, kWhole);
  const uint64_t total = progress->total != 0 ? progress->total : kWhole;
  return static_cast<int>(std::min<uint64_t>(progress->done, total) * kWhole / total);
}

void CValueBar::ArrangeParts() {
  bar_.SetSize(std::max(content_width() - 2 * kRim, 0) * Percent() / kWhole, std::max(content_height() - 2 * kRim, 0));
}

void CValueBar::UpdateStateColours() {
  const gfx::Colour disabled = style().background[Look::kDisabled];
  bar_.SetBackgroundColour(GetLook() == Look::kDisabled && disabled ? disabled : kBarColour);
}

}  // namespace gui
