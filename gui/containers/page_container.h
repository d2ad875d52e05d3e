// Pages: containers whose items stand where their layouts put them. A page moves the focus among its items, hands the
// keys that nothing used to its owner, keeps a timer for it, and slides in or fades out.
#pragma once

#include <cstdint>
#include <optional>

#include "gui/containers/focus_search.h"
#include "gui/core/animation.h"
#include "gui/core/timer.h"
#include "gui/widgets/widget.h"

namespace gui {

// What a page does with the arrow keys and Tab. Unless it is said otherwise, all four arrows move the focus within the
// page and Tab is left to the enclosing container. A page directly on the desktop always wraps around.
enum class NavigationMode : uint8_t {
  kWrap = 0,
  kLeaveAtEnds = 1,   // Beyond the first and the last item, the key is left to the enclosing container.
  kTabWithin = 2,     // Left and Right as in kLeaveAtEnds, even on the desktop; Tab wraps; Up and Down do nothing.
  kDownLeaves = 3,    // Left and Right wrap; Down is passed on; Up does nothing.
  kUpLeaves = 4,      // The same with Up passed on,
  kUpDownLeave = 5,   // or both.
  kSidewaysOnly = 6,  // Left and Right stop at the ends; Up and Down do nothing.
  kPassThrough = 7,   // Every notification goes on, as if the page were not there.
};

enum class PageTransition : uint8_t {
  kSlideIn,  // From the right, by the page's own width.
  kFadeOut,  // It ends hidden.
};

// False while some page slides or fades.
bool PageTransitionIdle();

class CPageContainer : public CWidget {
 public:
  static constexpr ClassRecord kClass{"CPageContainer"};

  explicit CPageContainer(CView& parent);
  ~CPageContainer() override;

  void ApplyAttributes(const Layout& layout) override;

  // The page always comes to rest where it stood before its first transition.
  void StartPageTransition(PageTransition transition = PageTransition::kSlideIn);
  // Skips to the end of a transition that is running.
  void FinishTransition();

  bool OnKey(KeyAction action) override;
  void OnNotify(NotifyCode code) override;
  void OnTimer(uint32_t timer_id) override;

 protected:
  // It reports kTick.
  Timer StartTimer(uint32_t ticks) { return CTimerManager::Instance().AddViewTimer(GetView(), ticks); }
  void FollowFocus();

 private:
  bool MoveFocusByKey(KeyAction action);
  void OnArrow(NotifyCode code);
  bool Wraps() const;
  void OnTransitionProgress(double eased);

  NavigationMode mode_ = NavigationMode::kLeaveAtEnds;
  Timer timer_;
  CAnimation animation_;
  std::optional<PageTransition> transition_;
  std::optional<Position> home_;
};

// A page on which the arrow keys and Tab all go round its own items.
class CSlidingPageContainer final : public CPageContainer {
 public:
  using CPageContainer::CPageContainer;

  void ApplyAttributes(const Layout& layout) override;
  bool OnKey(KeyAction action) override;
  void OnNotify(NotifyCode code) override;

 private:
  Timer second_timer_;
};

// The setup page proper. It leaves the focus to its lists, sends Left and Right to its tab bar wherever the focus is,
// and tells its owner which item of a nested page has the focus.
class CVornSetupPageContainer final : public CPageContainer {
 public:
  static constexpr ClassRecord kClass{"CVornSetupPageContainer"};

  explicit CVornSetupPageContainer(CView& parent) : CPageContainer(parent) { SetOwner(kClass); }

  bool OnKey(KeyAction) override { return false; }
  void OnNotify(NotifyCode code) override;

 private:
  void SendToTabBar(KeyAction action);
  void ReportNestedFocus();

  bool in_tab_bar_ = false;
};

}  // namespace gui
