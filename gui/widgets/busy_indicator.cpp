/*
 * Steps a picture through a run of frames, one for each period of a repeating animation. OnFrame
 * moves the counter and redraws, and GetImageId decides which picture that is, so a change of
 * frame set or a still picture takes effect through the same path.
 */
#include "gui/widgets/busy_indicator.h"

#include "art/images.h"

namespace gui {
namespace {

// The ids count down from the first frame.
struct FrameSet {
  uint16_t first;
  int count;
};
constexpr FrameSet kFastFrames{art::kFanFast0, 6};
constexpr FrameSet kSlowFrames{art::kFanSlow0, 10};

// Milliseconds a frame.
constexpr int kInitialInterval = 50;
constexpr int kNormalInterval = 33;
constexpr int kHalfRateInterval = 62;
constexpr int kCrawlingInterval = 500;

}  // namespace

CBusyIndicator::CBusyIndicator(CView& parent)
    : CItemWidget(parent),
      animation_({.duration = kInitialInterval, .repeat = true, .on_finished = [this] { OnFrame(); }}) {}

void CBusyIndicator::SetBusyIndicatorSpeed(BusySpeed speed) {
  if (speed == BusySpeed::kFast || speed == BusySpeed::kSlow) slow_frames_ = speed == BusySpeed::kSlow;
  animation_.options().duration = speed == BusySpeed::kCrawlingRate ? kCrawlingInterval
                                  : speed == BusySpeed::kHalfRate   ? kHalfRateInterval
                                                                    : kNormalInterval;
  UpdateStateColours();
}

void CBusyIndicator::RunBusyIndicator(bool run) {
  if (!run) {
    // frame_ is not reset, so the next run goes on from the frame reached here.
    animation_.Stop();
  } else if (!animation_.IsRunning()) {
    animation_.Start();
  }
}

void CBusyIndicator::SetStillImage(uint16_t image_id) {
  still_image_ = image_id;
  UpdateStateColours();
}

uint16_t CBusyIndicator::GetImageId() const {
  const FrameSet frames = slow_frames_ ? kSlowFrames : kFastFrames;
  // frame_ may still be 8 from the slow set just after a change to the fast one. The remainder
  // brings it back into range: 8 % 6 is 2, which gives the id first - 2.
  return still_image_ != 0 ? still_image_ : static_cast<uint16_t>(frames.first - frame_ % frames.count);
}

void CBusyIndicator::UpdateStateColours() { ShowImage(GetView(), {GetImageId(), style().image[Look::kNormal].source}); }

void CBusyIndicator::OnFrame() {
  frame_ = (frame_ + 1) % (slow_frames_ ? kSlowFrames : kFastFrames).count;
  UpdateStateColours();
}

}  // namespace gui
