// A turning fan, or a still picture in its place.
#pragma once

#include <cstdint>

#include "gui/widgets/item_widget.h"

namespace gui {

enum class BusySpeed : uint8_t {
  kFast = 0,  // These two choose the set of frames, at 30 frames a second;
  kSlow = 1,
  kNormalRate = 2,  // the others keep the set and change only the rate.
  kCrawlingRate = 4,
  kHalfRate = 5,
};

class CBusyIndicator final : public CItemWidget {
 public:
  explicit CBusyIndicator(CView& parent);

  void SetBusyIndicatorSpeed(BusySpeed speed);
  void RunBusyIndicator(bool run);
  // It takes the place of the frames, even while they run. 0 for none.
  void SetStillImage(uint16_t image_id);

  uint16_t GetImageId() const;

  void UpdateStateColours() override;

 private:
  void OnFrame();

  CAnimation animation_;
  uint16_t still_image_ = 0;
  int frame_ = 0;
  bool slow_frames_ = false;
};

}  // namespace gui
